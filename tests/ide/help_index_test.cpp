// The help file's keys, the index and the partial-key lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/statement.h"
#include "core/text.h"
#include "ide/help_index.h"
#include "ide/standard_statements.h"

using namespace trell;

namespace {

TEST(HelpIndex, TopicsAndTheirFurtherKeys) {
    const char* html =
        "<html><body><h1>Contents</h1><!-- <a name=\"Not a key\">x</a> -->"
        "<h2><a name=\"Main window\">The main window</a></h2><p>text <a href=\"#x\">link</a></p>"
        "<a name=\"Status pane\"></a>"
        "<h2><A NAME=\"Change PIC type\">Change <b>PIC</b>\n type</A></h2>"
        "<h2><a name=\"Colours &amp; fonts\">Colours &amp; fonts</a></h2>"
        "<a name=\"Color\"></a></body></html>";
    const std::vector<HelpKey> keys = ParseHelpKeys(html);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].key, "Main window");
    EXPECT_EQ(keys[0].title, "The main window");
    EXPECT_TRUE(keys[0].startsTopic);
    EXPECT_EQ(keys[1].key, "Status pane");
    EXPECT_EQ(keys[1].title, "The main window");
    EXPECT_FALSE(keys[1].startsTopic);
    EXPECT_EQ(keys[2].key, "Change PIC type");
    EXPECT_EQ(keys[2].title, "Change PIC type");
    EXPECT_EQ(keys[3].key, "Colours & fonts");
    EXPECT_EQ(keys[4].title, "Colours & fonts");

    const std::vector<HelpKey> index = HelpIndex(keys);
    std::vector<std::string> order;
    for (const HelpKey& k : index) order.push_back(k.key);
    EXPECT_EQ(order, (std::vector<std::string>{"Change PIC type", "Color", "Colours & fonts", "Main window",
                                               "Status pane"}));

    struct Case {
        const char* partial;
        const char* found;  // nullptr: none
    };
    for (const Case& c : std::vector<Case>{{"Change PIC type", "Change PIC type"},
                                           {"change", "Change PIC type"},
                                           {"Color", "Color"},
                                           {"Colo", "Color"},
                                           {"Colour", "Colours & fonts"},
                                           {"  status ", "Status pane"},
                                           {"Kestrune", nullptr},
                                           {"", nullptr}}) {
        const HelpKey* k = FindHelpKey(index, c.partial);
        if (!c.found) {
            EXPECT_EQ(k, nullptr) << c.partial;
        } else {
            ASSERT_NE(k, nullptr) << c.partial;
            EXPECT_EQ(k->key, c.found) << c.partial;
        }
    }
}

// One page per topic, each from the heading that holds the topic's anchor,
// with the file's head; a further key shows its topic's page.
TEST(HelpIndex, PagesOfOneTopicEach) {
    const char* head = "<html><head><style>h2 { color: red; }</style></head><body>";
    const std::string html = std::string(head) +
                             "<h1>Contents</h1><p>intro</p>\n"
                             "<h2><a name=\"Main window\">The main window</a></h2><p>text</p>"
                             "<p>more <a name=\"Status pane\"></a>status</p>\n"
                             "<hr/>\n <h2 class=\"t\"> <A NAME=\"Change PIC type\">Change PIC type</A></h2><p>pic</p>\n"
                             "</body></html>";
    const HelpBook book = ReadHelpBook(html);
    const std::string tail = "\n</body></html>\n";
    ASSERT_EQ(book.pages.size(), 2u);
    EXPECT_EQ(book.pages[0], std::string(head) +
                                 "<h1>Contents</h1><p>intro</p>\n"
                                 "<h2><a name=\"Main window\">The main window</a></h2><p>text</p>"
                                 "<p>more <a name=\"Status pane\"></a>status</p>\n<hr/>\n " + tail);
    EXPECT_EQ(book.pages[1], std::string(head) +
                                 "<h2 class=\"t\"> <A NAME=\"Change PIC type\">Change PIC type</A></h2><p>pic</p>\n" +
                                 tail);
    std::vector<std::pair<std::string, std::size_t>> pages;
    for (const HelpKey& k : book.keys) pages.emplace_back(k.key, k.page);
    EXPECT_EQ(pages, (std::vector<std::pair<std::string, std::size_t>>{
                         {"Main window", 0}, {"Status pane", 0}, {"Change PIC type", 1}}));
}

TEST(HelpIndex, OurHelpFileHasTheShellsKeys) {
    std::ifstream in(std::string(TRELL_BINARY_DIR) + "/TrellBasicHelp.html", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream s;
    s << in.rdbuf();
    const std::vector<HelpKey> index = HelpIndex(ParseHelpKeys(s.str()));
    // The keys the main window and its dialogs ask for.
    for (const char* key : {"Contents", "Variables", "Change PIC type", "Change frequency", "Color", "Dovrin-1",
                            "Kestrune", "Ombrel", "Calculator"}) {
        const HelpKey* k = FindHelpKey(index, key);
        ASSERT_NE(k, nullptr) << key;
        EXPECT_EQ(k->key, key);
    }
    // Every key is unique, so each anchor leads to one place.
    for (std::size_t i = 1; i < index.size(); ++i) EXPECT_NE(UpperCase(index[i - 1].key), UpperCase(index[i].key));
}

std::string BuiltHelpFile() {
    std::ifstream in(std::string(TRELL_BINARY_DIR) + "/TrellBasicHelp.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of a page after the file's head: where the viewer starts showing it.
std::string PageBody(const std::string& page) {
    const std::size_t body = LowerCase(page).find("<body>");
    return body == std::string::npos ? page : page.substr(body + 6);
}

// Every help key of every statement (F1 in its dialog) finds the topic whose
// heading holds that key, and the viewer's page for it starts at that heading:
// an empty anchor would make the key a further key of the topic before it.
TEST(HelpIndex, EveryStatementsKeyOpensTheTopicItsHeadingNames) {
    const HelpBook book = ReadHelpBook(BuiltHelpFile());
    ASSERT_FALSE(book.keys.empty());
    const std::vector<HelpKey> index = HelpIndex(book.keys);
    for (const StatementRegistry::Row& row : StandardStatements().rows()) {
        if (row.helpKey.empty()) continue;
        const HelpKey* k = FindHelpKey(index, row.helpKey);
        ASSERT_NE(k, nullptr) << row.helpKey;
        EXPECT_EQ(UpperCase(k->key), UpperCase(row.helpKey)) << "no key of its own: " << row.helpKey;
        EXPECT_TRUE(k->startsTopic) << row.helpKey << " is a further key of the topic \"" << k->title << "\"";
        ASSERT_LT(k->page, book.pages.size()) << row.helpKey;
        const std::string heading = "<h2><a name=\"" + k->key + "\">" ;
        EXPECT_EQ(PageBody(book.pages[k->page]).rfind(heading, 0), 0u)
            << row.helpKey << ": the page shown starts elsewhere";
    }
}

// The Contents list every topic: each topic file of help/topics opens with
// the heading whose anchor starts a topic of the built help file.
TEST(HelpIndex, TheContentsListEveryTopicFile) {
    const HelpBook book = ReadHelpBook(BuiltHelpFile());
    std::vector<std::string> contents;  // the keys the Contents list
    for (const HelpKey& k : book.keys)
        if (k.startsTopic) contents.push_back(k.key);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TRELL_SOURCE_DIR) + "/help/topics")) {
        if (entry.path().extension() != ".html") continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::vector<HelpKey> own = ParseHelpKeys(s.str());
        if (own.empty()) {
            ADD_FAILURE() << entry.path().filename() << " has no anchor";
            continue;
        }
        EXPECT_TRUE(own.front().startsTopic) << entry.path().filename() << "'s heading has an empty anchor";
        EXPECT_NE(std::find(contents.begin(), contents.end(), own.front().key), contents.end())
            << entry.path().filename() << " is not in the Contents";
    }
    EXPECT_GT(files, 0);
}

// F1 in the programming windows and in the Scope opens a topic that says
// which device each port number is.
TEST(HelpIndex, ThePortBoxesTopicsSayWhichDeviceEachNumberIs) {
    std::ifstream in(std::string(TRELL_BINARY_DIR) + "/TrellBasicHelp.html", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream s;
    s << in.rdbuf();
    const std::string html = s.str();
    for (const char* key : {"Dovrin-1", "Kestrune", "Scope", "Serial ports"}) {
        const std::size_t at = html.find("<a name=\"" + std::string(key) + "\">");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = html.find("<h2>", at);
        std::string topic;  // its text on one line
        for (char c : html.substr(at, end == std::string::npos ? std::string::npos : end - at))
            if (c != '\n' && c != '\r') topic += c;
            else if (topic.empty() || topic.back() != ' ') topic += ' ';
        EXPECT_NE(topic.find("n-th"), std::string::npos) << key;
        EXPECT_NE(topic.find("port 3 is <code>/dev/ttyUSB0</code>"), std::string::npos) << key;
    }
}

}  // namespace
