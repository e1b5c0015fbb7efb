// Files the program writes for itself and the files it reads: temporary
// files are made exclusively and never written through a planted link,
// settings and projects are replaced through a synced temporary file, a
// read-only project is not replaced, and only regular files are read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/new_program.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/settings_file.h"
#include "ide/text_editor.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FileAccess : ::testing::Test {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws{ui};
    void SetUp() override { NewProgram(ws); }
    // Another user's file that a planted link points at.
    std::string victim() {
        const std::string v = folder.file("victim");
        WriteBytes(v, "someone else's data");
        return v;
    }
};

TEST_F(FileAccess, PlantedTemporaryNameOfTheSettingsFileIsNotWrittenThrough) {
    const std::string v = victim();
    fs::create_symlink(v, folder.file(std::string(kSettingsFileName) + ".tmp"));
    ws.SettingsFilePath = folder.file(kSettingsFileName);
    ws.ButtonColour = 4242;
    EXPECT_TRUE(SaveSettings(ws));
    EXPECT_EQ(ReadBytes(v), "someone else's data");
    EXPECT_EQ(ReadBytes(ws.SettingsFilePath), FormatSettings(ws));
    // Nothing of ours is left beside it.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{kSettingsFileName, std::string(kSettingsFileName) + ".tmp",
                                                        "victim"}));
}

TEST_F(FileAccess, PlantedEditorFileIsReplacedNotFollowed) {
    const std::string v = victim();
    const std::string temp = folder.file(kEditorTempFileName);
    fs::create_symlink(v, temp);
    ASSERT_TRUE(EnterTextEditor(ws));
    EXPECT_EQ(ReadBackEditorText(ws, "  A = 1\r\n", StatementRegistry::standard(), {folder.path()}), "");
    EXPECT_EQ(ReadBytes(v), "someone else's data");
    EXPECT_TRUE(S_ISREG(ModeOf(temp)));
    EXPECT_EQ(ModeOf(temp) & 0777, 0600u);  // the program's text is the user's alone
    EXPECT_EQ(ReadBytes(temp), "  A = 1\r\n\r\n");
}

TEST_F(FileAccess, EditorFileGoesToAFolderOfTheUsersOwnNeverTheSharedOne) {
    TempFolder home, cache;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnv xdgCache("XDG_CACHE_HOME", cache.path().string());
    const ScopedEnv homeEnv("HOME", home.path().string());
    // A link planted where the folder would be is not taken.
    fs::create_symlink(folder.path(), cache.path() / "trellbasic");

    const std::vector<fs::path> folders = EditorTempFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), fs::current_path());
    for (const fs::path& f : folders) EXPECT_NE(f, fs::temp_directory_path()) << f;
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[1], home.path() / ".cache" / "trellbasic");
    const mode_t mode = ModeOf(folders[1].string());
    EXPECT_TRUE(S_ISDIR(mode));
    EXPECT_EQ(mode & 077, 0u);
}

TEST_F(FileAccess, SavingOverAReadOnlyProjectIsRefused) {
    const std::string project = folder.file("locked.bsc");
    WriteBytes(project, "PIC 16F84\r\n");
    ::chmod(project.c_str(), 0444);
    ws.ProgramFileName = project;
    ws.ProgramSaved = true;
    NoFileDialogs dialogs;
    EXPECT_FALSE(SaveProgramFile(ws, dialogs, false));
    EXPECT_EQ(ReadBytes(project), "PIC 16F84\r\n");
    EXPECT_FALSE(ws.ProgramSaved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The program could not be saved as " + project + ": the file is read-only.");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"locked.bsc"});  // no temporary file left
}

TEST_F(FileAccess, ReplacedDocumentKeepsItsPermissionsAndNewOnesFollowTheUmask) {
    const std::string kept = folder.file("kept.bsc");
    WriteBytes(kept, "old");
    ::chmod(kept.c_str(), 0640);
    EXPECT_EQ(WriteFileReplacing(kept, "new"), "");
    EXPECT_EQ(ReadBytes(kept), "new");
    EXPECT_EQ(ModeOf(kept) & 0777, 0640u);

    const mode_t mask = ::umask(022);
    EXPECT_EQ(WriteFileReplacing(folder.file("fresh.bsc"), "x"), "");
    ::umask(mask);
    EXPECT_EQ(ModeOf(folder.file("fresh.bsc")) & 0777, 0644u);

    // A project opened through a link stays a link: the file it names is saved.
    const std::string real = folder.file("real.bsc");
    WriteBytes(real, "old");
    fs::create_symlink(real, folder.file("link.bsc"));
    EXPECT_EQ(WriteFileReplacing(folder.file("link.bsc"), "through"), "");
    EXPECT_TRUE(fs::is_symlink(folder.file("link.bsc")));
    EXPECT_EQ(ReadBytes(real), "through");
}

TEST_F(FileAccess, OnlyRegularFilesAreRead) {
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string bytes = "left over";
    EXPECT_EQ(ReadFileBytes(pipe, bytes, 100), "it is not a file");
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadFileBytes("/dev/zero", bytes, 100), "it is not a file");
    EXPECT_EQ(ReadFileBytes(folder.file("gone"), bytes, 100), "it does not exist");
    WriteBytes(folder.file("six"), "123456");
    EXPECT_EQ(ReadFileBytes(folder.file("six"), bytes, 5).rfind("it is larger than", 0), 0u);
    EXPECT_EQ(ReadFileBytes(folder.file("six"), bytes, 6), "");
    EXPECT_EQ(bytes, "123456");

    // A pipe named like the settings file does not hold the start-up.
    ASSERT_EQ(::mkfifo(folder.file(kSettingsFileName).c_str(), 0600), 0);
    ws.AppPath = folder.path().string();
    ws.SettingsFilePath = folder.file(kSettingsFileName);
    LoadSettings(ws);
    EXPECT_EQ(ws.ButtonColour, kDefaultButtonColour);
}

}  // namespace
