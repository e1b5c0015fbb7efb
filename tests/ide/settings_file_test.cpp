// The settings file: its exact form, the round trip, and what a missing,
// short or garbled file leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/settings_file.h"

using namespace trell;
namespace fs = std::filesystem;

namespace {

const char* const kDefaultFile =
    "12640511\r\n0\r\n12640511\r\n0\r\n12640511\r\n0\r\n4210752\r\n12640511\r\n"
    "\"Verdana\"\r\n8.25\r\n#FALSE#\r\n#FALSE#\r\n"
    "\"Courier New\"\r\n8.25\r\n#FALSE#\r\n#FALSE#\r\n"
    "\"Verdana\"\r\n8.25\r\n#FALSE#\r\n#FALSE#\r\n"
    "9548640\r\n";

// Gives each test an emptied folder named after the test and a workspace whose settings path
// points into it. No settings file exists until a test calls write() or the code under test saves
// one.
struct SettingsFile : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("trell_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off can leave its folder behind, and an old settings file would
        // spoil the missing-file test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ws.AppPath = dir.string();
        ws.SettingsFilePath = (dir / kSettingsFileName).string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& text) {
        // Binary mode keeps the line ends byte for byte. The temporary stream closes at the end of
        // the statement, so the text is on disk before a following LoadSettings.
        std::ofstream(ws.SettingsFilePath, std::ios::binary) << text;
    }
    std::string read() const {
        std::ifstream in(ws.SettingsFilePath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Splits at the line feed, so each entry keeps its "\r" and the expected values must carry it.
    // The last line end adds no empty entry: the default file gives 21 entries, not 22.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> r;
        std::stringstream s(text);
        for (std::string l; std::getline(s, l);) r.push_back(l);
        return r;
    }
};

TEST_F(SettingsFile, DefaultsAreWrittenInTheFileForm) {
    EXPECT_EQ(FormatSettings(ws), kDefaultFile);
    ws.RecentFiles = {"/home/ann/blink.bsc", "/home/ann/my project/pwm.bsc"};
    EXPECT_EQ(FormatSettings(ws), std::string(kDefaultFile) +
                                      "\"/home/ann/blink.bsc\"\r\n\"/home/ann/my project/pwm.bsc\"\r\n");
}

// The colours differ from one another, apart from the shared back colour, so two lines swapped
// between writing and reading would show. 16777215 is the largest 24-bit value.
TEST_F(SettingsFile, RoundTripKeepsEveryValue) {
    PaneAppearance& a = ws.Appearance;
    a.BasicBack = 12487680;
    a.VariablesBack = 12487680;  // the file keeps one back colour for both
    a.BasicFore = 986895;
    a.AsmBack = 5010240;
    a.AsmFore = 1;
    a.StatusBack = 1000000;
    a.StatusFore = 3000000;
    a.VarBack = 16700000;
    a.VarFore = 16777215;
    a.BasicFont = {"Courier New", 9.75, true, false};
    a.AsmFont = {"DejaVu Sans Mono", 10, false, true};
    a.VarFont = {"Courier New", 8, true, true};
    ws.ButtonColour = 9413472;
    ws.RecentFiles = {"a.bsc", "/tmp/with \"quote\".bsc", "/tmp/b.bsc"};
    // Stops here on failure, because the indexes below would run past the end of an empty file.
    ASSERT_TRUE(SaveSettings(ws));
    const auto text = lines(read());
    // Eight colours take indexes 0 to 7 and the first font's name index 8, so its size is at 9.
    // The assembly font starts at 12: size 10 at 13, written without decimals, then bold and
    // italic at 14 and 15.
    EXPECT_EQ(text[9], "9.75\r");
    EXPECT_EQ(text[13], "10\r");
    EXPECT_EQ(text[14], "#FALSE#\r");
    EXPECT_EQ(text[15], "#TRUE#\r");

    Workspace back = MakeWorkspace();
    back.SettingsFilePath = ws.SettingsFilePath;
    LoadSettings(back);
    EXPECT_EQ(back.Appearance, ws.Appearance);
    EXPECT_EQ(back.ButtonColour, 9413472);
    EXPECT_EQ(back.RecentFiles, ws.RecentFiles);
    // Set by the load itself: three names were read into a workspace that began without them.
    EXPECT_EQ(back.RecentOpenRequest, 3);
}

TEST_F(SettingsFile, MissingFileGivesTheDefaultsAndIsWrittenComplete) {
    LoadSettings(ws);
    EXPECT_EQ(ws.Appearance, PaneAppearance{});
    EXPECT_EQ(ws.ButtonColour, 9548640);
    EXPECT_TRUE(ws.RecentFiles.empty());
    EXPECT_TRUE(ui.messages.empty());
    // Nothing here calls SaveSettings; the load writes the file.
    EXPECT_EQ(read(), kDefaultFile);
}

TEST_F(SettingsFile, FileWithoutButtonColourKeepsTheDefaultColour) {
    // Twenty lines: the look is read, the button colour line is missing. The
    // rewritten file must carry the default button colour, not 0 (which would
    // paint every statement button nearly black on the next run).
    std::string twenty = kDefaultFile;
    twenty.erase(twenty.find("9548640\r\n"));
    // Another back colour of the same eight digits, to prove that the short file was read and not
    // replaced by the defaults as a whole.
    twenty.replace(0, 8, "12487680");
    write(twenty);
    LoadSettings(ws);
    EXPECT_EQ(ws.Appearance.BasicBack, 12487680);
    EXPECT_EQ(ws.ButtonColour, 9548640);
    const auto text = lines(read());
    ASSERT_EQ(text.size(), 21u);
    EXPECT_EQ(text[20], "9548640\r");
}

TEST_F(SettingsFile, ShortOrGarbledValuesKeepTheirDefaults) {
    struct Case {
        std::string file;
        PaneAppearance expected;
    };
    // Five lines fill the first five colours in file order, the first one setting two fields; the
    // rest stay at their defaults.
    PaneAppearance fiveColours;
    fiveColours.BasicBack = fiveColours.VariablesBack = 1;
    fiveColours.BasicFore = 2;
    fiveColours.AsmBack = 3;
    fiveColours.AsmFore = 4;
    fiveColours.StatusBack = 5;
    PaneAppearance garbled;
    garbled.BasicBack = garbled.VariablesBack = 7;
    garbled.AsmFore = 9;
    garbled.BasicFont.Size = 12;
    // Eight blank lines keep the colours. A decimal comma is read as a point, the flag may be in
    // small letters, and the missing italic line leaves false.
    PaneAppearance commaSize;
    commaSize.BasicFont = {"Arial", 9.75, true, false};
    // The binary text needs its explicit length of 10, since a plain literal would end at the
    // leading zero byte.
    const std::vector<Case> cases = {
        {"1\r\n2\r\n3\r\n4\r\n5\r\n", fiveColours},
        // a word, a colour past 24 bits, a negative system colour, a bad size, a bad flag
        {"7\nblue\n-2147483643\n9\n16777216\n\n\n\n\"Verdana\"\n12\nyes\n", garbled},
        {"\n\n\n\n\n\n\n\n\"Arial\"\n9,75\n#true#\n", commaSize},
        {std::string("\0\xff\xfe binary", 10), PaneAppearance{}},
        {"", PaneAppearance{}},
    };
    for (const Case& c : cases) {
        Workspace w = MakeWorkspace();
        ApplySettingsText(w, c.file);
        EXPECT_EQ(w.Appearance, c.expected) << c.file;
        EXPECT_EQ(w.ButtonColour, 9548640) << c.file;
        EXPECT_TRUE(w.RecentFiles.empty());
    }
}

TEST_F(SettingsFile, AtMostFiveRecentNamesInFileOrder) {
    std::string file = kDefaultFile;
    for (int i = 1; i <= 7; ++i) file += "\"/p/f" + std::to_string(i) + ".bsc\"\r\n";
    write(file);
    LoadSettings(ws);
    EXPECT_EQ(ws.RecentFiles,
              (std::vector<std::string>{"/p/f1.bsc", "/p/f2.bsc", "/p/f3.bsc", "/p/f4.bsc", "/p/f5.bsc"}));
    const auto text = lines(read());
    // 21 fixed lines and five names: the load also drops the sixth and seventh name from the file.
    ASSERT_EQ(text.size(), 26u);
    EXPECT_EQ(text[25], "\"/p/f5.bsc\"\r");

    // The names stop at the first line that is no name.
    Workspace w = MakeWorkspace();
    // "/b.bsc" is well within the limit of five, yet it is lost because it stands behind the bad
    // line.
    ApplySettingsText(w, std::string(kDefaultFile) + "\"/a.bsc\"\r\nrubbish\r\n\"/b.bsc\"\r\n");
    EXPECT_EQ(w.RecentFiles, (std::vector<std::string>{"/a.bsc"}));
}

TEST_F(SettingsFile, UnwritableProgramFolderUsesTheConfigurationFolder) {
    const fs::path config = dir / "config" / "TrellBasic";
    EXPECT_EQ(ChooseSettingsFilePath(dir.string(), config.string()), (dir / kSettingsFileName).string());

    // A program folder that cannot take the file (here: it does not exist).
    const fs::path missing = dir / "no such folder";
    ws.AppPath = missing.string();
    ws.SettingsFilePath = ChooseSettingsFilePath(ws.AppPath, config.string());
    EXPECT_EQ(ws.SettingsFilePath, (config / kSettingsFileName).string());
    ws.ButtonColour = 123;
    // SetUp makes just the test folder, so config/TrellBasic must have been created by the choice
    // of path or by this save.
    EXPECT_TRUE(SaveSettings(ws));
    // A fresh workspace, so that 123 can come from nowhere but the file.
    Workspace again = MakeWorkspace();
    again.AppPath = missing.string();
    again.SettingsFilePath = (config / kSettingsFileName).string();
    LoadSettings(again);
    EXPECT_EQ(again.ButtonColour, 123);
}

TEST_F(SettingsFile, FirstRunInTheConfigurationFolderReadsTheProgramFoldersFile) {
    // A read-only installation may carry a settings file of its own.
    std::string file = kDefaultFile;
    file.replace(file.find("9548640"), 7, "9413472");
    // Must come before SettingsFilePath is changed, because write() uses that path and the file
    // belongs in the program folder.
    write(file);
    const fs::path config = dir / "config";
    ws.SettingsFilePath = (config / kSettingsFileName).string();
    LoadSettings(ws);
    EXPECT_EQ(ws.ButtonColour, 9413472);
    // The values found in the program folder are saved to the new place, whose folder did not
    // exist before the load.
    EXPECT_TRUE(fs::exists(config / kSettingsFileName));
}

TEST_F(SettingsFile, WritingToAnImpossiblePlaceFailsQuietly) {
    ws.SettingsFilePath = (dir / "file" / kSettingsFileName).string();
    // A plain file takes the name the folder would need, so the folder cannot be created whatever
    // rights the user has.
    std::ofstream(dir / "file") << "a file where a folder should be";
    EXPECT_FALSE(SaveSettings(ws));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
