// Golden programs through trell-batch: tests/golden/NAME.bsc is read and
// compiled, and the sections of NAME.expected (worked out by hand) must
// match the tool's sections of the same name exactly. Lines of the expected
// file before its first section:
//   # exit: N          the exit status
//   # args: ...        options before the file name
//   # needs: KIND ...  statements the program needs; the case waits for them
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/statement.h"
#include "ide/standard_statements.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

const fs::path kGoldenDir = fs::path(TRELL_SOURCE_DIR) / "tests" / "golden";
const fs::path kTool = fs::path(TRELL_BINARY_DIR) / "tests" / "tools" / "trell_batch" / "trell-batch";

struct ToolRun {
    std::string out;
    int status = -1;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ToolRun RunTool(const std::string& arguments) {
    ToolRun r;
    FILE* p = popen((Quote(kTool.string()) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::map<std::string, Strings> Sections(const std::string& text, std::map<std::string, std::string>* directives) {
    std::map<std::string, Strings> sections;
    std::string current;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            current = line.substr(3);
            sections[current];
        } else if (!current.empty()) {
            sections[current].push_back(line);
        } else if (directives && line.rfind("# ", 0) == 0) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                (*directives)[line.substr(2, colon - 2)] = value;
            }
        }
    }
    return sections;
}

Strings GoldenNames() {
    Strings names;
    for (const auto& e : fs::directory_iterator(kGoldenDir))
        if (e.path().extension() == ".bsc") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesTheHandWorkedSections) {
    const fs::path bsc = kGoldenDir / (GetParam() + ".bsc");
    std::map<std::string, std::string> directives;
    const auto expected = Sections(ReadBytes((kGoldenDir / (GetParam() + ".expected")).string()), &directives);
    std::istringstream needs(directives["needs"]);
    for (std::string kind; needs >> kind;)
        if (!StandardStatements().byKind(kind)) GTEST_SKIP() << "waits for the statement " << kind;

    const std::string before = ReadBytes(bsc.string());
    const ToolRun run = RunTool(directives["args"] + " " + Quote(bsc.string()));
    EXPECT_EQ(run.status, std::stoi(directives.count("exit") ? directives["exit"] : "0")) << run.out;
    const auto actual = Sections(run.out, nullptr);
    for (const auto& [name, rows] : expected) {
        ASSERT_TRUE(actual.count(name)) << "no section " << name << " in\n" << run.out;
        EXPECT_EQ(actual.at(name), rows) << "section " << name;
    }
    EXPECT_EQ(ReadBytes(bsc.string()), before);  // the tool works on a copy
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(GoldenNames()),
                         [](const auto& info) { return info.param; });

TEST(TrellBatch, UsageAndFileErrors) {
    EXPECT_EQ(RunTool("").status, 2);
    EXPECT_EQ(RunTool("--board Nowhere x.bsc").status, 2);
    EXPECT_EQ(RunTool("--verbose x.bsc").status, 2);
    EXPECT_EQ(RunTool("a.bsc b.bsc").status, 2);
    TempFolder folder;
    EXPECT_EQ(RunTool(Quote(folder.file("missing.bsc"))).status, 2);
    EXPECT_EQ(RunTool(Quote(folder.path().string())).status, 2);
}

TEST(TrellBatch, NothingToCompile) {
    TempFolder folder;
    WriteBytes(folder.file("empty.bsc"), "PIC 16F84\r\n");
    const ToolRun run = RunTool(Quote(folder.file("empty.bsc")));
    EXPECT_EQ(run.status, 1);
    const auto sections = Sections(run.out, nullptr);
    Strings names;
    for (const auto& [name, rows] : sections) names.push_back(name);
    EXPECT_EQ(names, (Strings{"errors", "listing", "program", "status"}));
    EXPECT_EQ(sections.at("status")[0], "PIC 16F84       10 MHz (Crystal oscillator)");
    EXPECT_EQ(folder.names(), (Strings{"empty.bsc"}));
}

TEST(TrellBatch, AWorkingFolderOfItsOwn) {
    // A successful compile saves the program: the copy, never the input.
    TempFolder folder;
    const std::string text = "PIC 16F877\r\nInterrupt_Enable\r\n";
    WriteBytes(folder.file("p.bsc"), text);
    const auto stamp = fs::last_write_time(folder.file("p.bsc"));
    EXPECT_EQ(RunTool(Quote(folder.file("p.bsc"))).status, 0);
    EXPECT_EQ(ReadBytes(folder.file("p.bsc")), text);
    EXPECT_EQ(fs::last_write_time(folder.file("p.bsc")), stamp);
    EXPECT_EQ(folder.names(), (Strings{"p.bsc"}));
}

}  // namespace
