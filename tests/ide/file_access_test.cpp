// Files the program writes for itself and the files it reads: temporary
// files are made exclusively and never written through a planted link,
// settings and projects are replaced through a synced temporary file, a
// project save replaces only a regular file of the user's own that may be
// written, and only regular files within their bound are read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>

#include "core/new_program.h"
#include "app/workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/settings_file.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"
#include "support/hostile_files.h"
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
    Workspace ws = MakeWorkspace(ui);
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
    EXPECT_EQ(ReadBackEditorText(ws, "  A = 1\r\n", StandardStatements(), {folder.path()}), "");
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
    EXPECT_EQ(ReadFileBytes(folder.file("six"), bytes, 5), "it is larger than 5 bytes");
    ASSERT_TRUE(MakeSparseFile(folder.file("sparse"), 2LL << 30));
    EXPECT_EQ(ReadFileBytes(folder.file("sparse"), bytes, 64 << 10), "it is larger than 64 KB");
    EXPECT_EQ(ReadFileBytes(folder.file("six"), bytes, 6), "");
    EXPECT_EQ(bytes, "123456");

    // A pipe named like the settings file does not hold the start-up.
    ASSERT_EQ(::mkfifo(folder.file(kSettingsFileName).c_str(), 0600), 0);
    ws.AppPath = folder.path().string();
    ws.SettingsFilePath = folder.file(kSettingsFileName);
    LoadSettings(ws);
    EXPECT_EQ(ws.ButtonColour, kDefaultButtonColour);
}

TEST_F(FileAccess, StartUpReplacesALinkPlantedAtTheSettingsFile) {
    // The program folder is writable, and someone has put a link there.
    const std::string v = victim();
    fs::create_symlink(v, folder.file(kSettingsFileName));
    ws.AppPath = folder.path().string();
    ws.SettingsFilePath = ChooseSettingsFilePath(ws.AppPath, folder.file("config"));
    EXPECT_EQ(ws.SettingsFilePath, folder.file(kSettingsFileName));
    LoadSettings(ws);
    EXPECT_EQ(ReadBytes(v), "someone else's data");
    EXPECT_FALSE(fs::is_symlink(ws.SettingsFilePath));
    EXPECT_EQ(ReadBytes(ws.SettingsFilePath), FormatSettings(ws));
}

// What a save finds under the project's name and what it does with it. A
// refused target is never touched and no temporary file is left beside it.
TEST_F(FileAccess, ProjectSaveRefusesWhatIsNoFileOfTheUsersOwn) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // false: cannot be made here
        const char* why;
    };
    const Case cases[] = {
        {"pipe.bsc", [](const std::string& p) { return MakeFifo(p); }, "it is not a file"},
        // A device node of our own, the like of /dev/null: only an
        // administrator can make one, and only then could one be replaced.
        {"null.bsc",
         [&](const std::string& p) { return root && ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "it is not a file"},
        {"theirs.bsc",
         [&](const std::string& p) {
             WriteBytes(p, "PIC 16F84\r\n");
             ::chmod(p.c_str(), 0666);
             return root && ::chown(p.c_str(), 65534, 65534) == 0;
         },
         "the file belongs to another user"},
        // Writable by its group, not by its owner: the bits allow a write,
        // the access check does not (an administrator passes it).
        {"owner-locked.bsc",
         [&](const std::string& p) {
             WriteBytes(p, "PIC 16F84\r\n");
             return !root && ::chmod(p.c_str(), 0464) == 0;
         },
         "the file may not be written"},
    };
    NoFileDialogs dialogs;
    for (const Case& c : cases) {
        TempFolder place;
        const std::string target = place.file(c.name);
        if (!c.make(target)) continue;
        struct stat before {};
        ASSERT_EQ(::lstat(target.c_str(), &before), 0);
        ui.messages.clear();
        ws.ProgramFileName = target;
        EXPECT_FALSE(SaveProgramFile(ws, dialogs, false)) << c.name;
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "The program could not be saved as " + target + ": " + c.why + ".");
        EXPECT_EQ(place.names(), std::vector<std::string>{c.name});
    }
    // A link to a device is refused as the device is: the check comes
    // before anything is created, so /dev/null is never at stake.
    fs::create_symlink("/dev/null", folder.file("null-link.bsc"));
    EXPECT_EQ(WhyNotReplaceable(folder.file("null-link.bsc")), "it is not a file");
    EXPECT_EQ(WhyNotReplaceable("/dev/null"), "it is not a file");
}

TEST_F(FileAccess, OwnFilesReplaceTheLinkAndScratchFilesStayPrivate) {
    const std::string v = victim();
    const std::string own = folder.file("own.txt");
    fs::create_symlink(v, own);
    EXPECT_EQ(WriteFileReplacing(own, "mine", kOwnFileWrite), "");
    EXPECT_EQ(ReadBytes(v), "someone else's data");
    EXPECT_EQ(ReadBytes(own), "mine");
    EXPECT_TRUE(S_ISREG(ModeOf(own)));

    const std::string scratch = folder.file("scratch.txt");
    fs::create_symlink(v, scratch);
    EXPECT_EQ(WriteFileReplacing(scratch, "scratch", kScratchWrite), "");
    EXPECT_EQ(ReadBytes(v), "someone else's data");
    EXPECT_EQ(ModeOf(scratch) & 0777, 0600u);
    EXPECT_EQ(ReadBytes(scratch), "scratch");
}

}  // namespace
