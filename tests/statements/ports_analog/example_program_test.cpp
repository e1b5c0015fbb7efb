// The example programs a new user opens: each one reads, compiles and
// assembles for a board without a fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ExamplePrograms, CompileAndAssembleForABoard) {
    const fs::path tool = fs::path(TRELL_BINARY_DIR) / "tests" / "tools" / "trell_batch" / "trell-batch";
    const fs::path examples = fs::path(TRELL_SOURCE_DIR) / "examples";
    ASSERT_TRUE(fs::exists(examples / "blink_button.bsc"));
    for (const auto& e : fs::directory_iterator(examples)) {
        if (e.path().extension() != ".bsc") continue;
        const std::string command = "'" + tool.string() + "' --board Dovrin-1 '" + e.path().string() + "' 2>&1";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << e.path() << "\n" << out;
        const size_t errors = out.find("== errors\n");
        const size_t words = out.find("== words\n");
        ASSERT_NE(errors, std::string::npos) << out;
        ASSERT_NE(words, std::string::npos) << e.path() << "\n" << out;
        // No error lines between the two headings, and program words after the last.
        EXPECT_EQ(out.substr(errors + 10, 3), "== ") << out;
        EXPECT_GT(out.size(), words + 20) << out;
    }
}

}  // namespace
