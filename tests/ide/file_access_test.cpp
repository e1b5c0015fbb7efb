// Files the program writes for itself and the files it reads: temporary
// files are made exclusively and never written through a planted link,
// settings and projects are replaced through a synced temporary file, a
// project save replaces only a regular file of the user's own that may be
// written and follows only links it may trust, and only regular files within
// their bound are opened and read.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>

#include "core/new_program.h"
#include "app/make_workspace.h"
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

// Adds a group to the process's supplementary groups for the life of the
// object (only an administrator can); no group is added otherwise.
class ScopedExtraGroup {
public:
    explicit ScopedExtraGroup(gid_t extra) {
        const int n = ::getgroups(0, nullptr);
        old_.resize(static_cast<size_t>(n > 0 ? n : 0));
        if (n > 0) old_.resize(static_cast<size_t>(::getgroups(n, old_.data())));
        if (::geteuid() != 0) return;
        std::vector<gid_t> more = old_;
        more.push_back(extra);
        added_ = ::setgroups(more.size(), more.data()) == 0;
    }
    ~ScopedExtraGroup() {
        if (added_) ::setgroups(old_.size(), old_.data());
    }
    // A group of the user's other than the user's own, if there is one.
    std::optional<gid_t> memberGroup(gid_t extra) const {
        if (added_) return extra;
        for (gid_t g : old_)
            if (g != ::getegid()) return g;
        return std::nullopt;
    }

private:
    std::vector<gid_t> old_;
    bool added_ = false;
};

// A Save dialog that always chooses the same name.
class SaveAsDialog : public FileDialogs {
public:
    std::string name;
    std::optional<std::string> chooseFileToOpen(const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const std::string&) override { return name; }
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

// Acts as another user for the life of the object (only an administrator
// can; nothing changes otherwise), so that the folder permissions an
// administrator passes hold.
class ScopedOtherUser {
public:
    ScopedOtherUser() : was_(::geteuid()) { active_ = was_ == 0 && ::seteuid(kOther) == 0; }
    ~ScopedOtherUser() {
        if (active_) (void)::seteuid(was_);
    }
    bool active() const { return active_; }
    static constexpr uid_t kOther = 65534;

private:
    uid_t was_;
    bool active_ = false;
};

// A save needs a new file in the project's folder: when the folder may not
// be written, the message names the folder, even where the file itself may
// be written (and is left as it was).
TEST_F(FileAccess, SaveIntoAFolderThatMayNotBeWrittenNamesTheFolder) {
    const bool root = ::geteuid() == 0;
    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    ::chmod(folder.path().c_str(), 0755);  // the way there is open to all
    ::chmod(locked.c_str(), 0755);
    const std::string project = (locked / "prog.bsc").string();
    WriteBytes(project, "PIC 16F84\r\n");
    ::chmod(project.c_str(), 0644);
    // The folder is another's (the administrator's) for the user acting, or
    // the user's own without its write bits; the file is the user's.
    if (root) ASSERT_EQ(::chown(project.c_str(), ScopedOtherUser::kOther, ScopedOtherUser::kOther), 0);
    else ::chmod(locked.c_str(), 0555);
    NoFileDialogs dialogs;
    ws.ProgramFileName = project;
    bool saved = true;
    {
        const ScopedOtherUser other;
        ASSERT_EQ(other.active(), root);
        EXPECT_EQ(::access(project.c_str(), W_OK), 0);  // the file itself may be written
        EXPECT_EQ(WhyNotReplaceable(project), "");
        saved = SaveProgramFile(ws, dialogs, false);
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(project), "PIC 16F84\r\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The program could not be saved as " + project + ": the folder " +
                                       locked.string() + " may not be written.");

    // A folder that is not there is named as well.
    ui.messages.clear();
    ws.ProgramFileName = folder.file("gone/prog.bsc");
    EXPECT_FALSE(SaveProgramFile(ws, dialogs, false));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The program could not be saved as " + folder.file("gone/prog.bsc") +
                                       ": the folder " + folder.file("gone") + " does not exist.");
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

// Only a regular file is ever opened for a read: a pipe could hold the
// reader, and opening a device acts on it (a serial port's modem lines reset
// a board), so it is refused from what its name leads to, unopened.
TEST_F(FileAccess, ReadOpensNothingButARegularFile) {
    const std::string pipe = folder.file("pipe"), node = folder.file("null-node");
    ASSERT_TRUE(MakeFifo(pipe));
    fs::create_symlink(pipe, folder.file("pipe-link"));
    // A device node of our own, the like of /dev/null, can be watched without
    // the noise of other programs opening /dev/null; only an administrator
    // can make one.
    const bool haveNode = ::geteuid() == 0 && ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (haveNode) fs::create_symlink(node, folder.file("node-link"));
    struct Case {
        const char* name;
        std::string node;  // what the name leads to
    };
    std::vector<Case> cases = {{"pipe", pipe}, {"pipe-link", pipe}};
    if (haveNode) cases.insert(cases.end(), {{"null-node", node}, {"node-link", node}});
    for (const Case& c : cases) {
        std::string bytes = "left over", why;
        EXPECT_FALSE(OpensNode(c.node, [&] {
            EXPECT_TRUE(FinishesWithoutAWriter(pipe, [&] { why = ReadFileBytes(folder.file(c.name), bytes, 100); }));
        })) << c.name;
        EXPECT_EQ(why, "it is not a file") << c.name;
        EXPECT_EQ(bytes, "") << c.name;
    }
    // A link to /dev/null is refused as the device it leads to; the readers
    // of the program's own files take no link at all.
    fs::create_symlink("/dev/null", folder.file("dev-null-link"));
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(folder.file("dev-null-link"), bytes, 100), "it is not a file");
    EXPECT_EQ(ReadFileBytes(folder.file("dev-null-link"), bytes, 100, kOwnFileRead), "it is a link");
    // A regular file is opened and read, through a link where links are taken.
    WriteBytes(folder.file("plain"), "text");
    fs::create_symlink(folder.file("plain"), folder.file("plain-link"));
    EXPECT_EQ(ReadFileBytes(folder.file("plain-link"), bytes, 100), "");
    EXPECT_EQ(bytes, "text");
}

// The settings file lies in the program folder, which may be shared: it is
// read only from a regular file of the user's own under its name, never
// through a link (which could lend it a file only the user may read, and the
// next write would copy it for all to see), nor from another user's file.
TEST_F(FileAccess, SettingsAreReadOnlyFromTheUsersOwnFile) {
    RecordingUi otherUi;
    Workspace saved = MakeWorkspace(otherUi);
    saved.ButtonColour = 4242;
    saved.RecentFiles = {"/secret/plan.bsc"};
    const std::string text = FormatSettings(saved);
    for (Planted kind : kPlantedKinds) {
        TempFolder place;
        const std::string name = place.file(kSettingsFileName);
        if (!Plant(kind, name, text)) continue;
        Workspace fresh = MakeWorkspace(ui);
        fresh.AppPath = place.path().string();
        fresh.SettingsFilePath = name;
        LoadSettings(fresh);
        const bool read = kind == Planted::OwnFile;
        EXPECT_EQ(fresh.ButtonColour, read ? 4242 : kDefaultButtonColour) << PlantedName(kind);
        EXPECT_EQ(fresh.RecentFiles, read ? saved.RecentFiles : std::vector<std::string>{}) << PlantedName(kind);
        if (kind == Planted::OwnLink || kind == Planted::OtherUsersLink) {
            EXPECT_EQ(ReadBytes(place.file("private")), text) << PlantedName(kind);
        }
    }
}

// Save and Save As follow a link only when it is the user's own or the
// folder owner's, and only to an existing file the save may replace: another
// user's link in a shared folder is refused, and so are a dangling link
// (which would have the save create a file wherever it points) and a link to
// a device, with a message naming it, before any question. The question
// about a link names the file it replaces.
TEST_F(FileAccess, SaveFollowsOnlyTrustedLinksToExistingFiles) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        // Makes the link in `place` (real.bsc holds "old") and returns its
        // name; "" when only an administrator could make it.
        std::function<std::string(const TempFolder&)> make;
        std::string why;  // "" when the save goes through; "<place>" stands for the folder
    };
    const auto link = [](const std::string& to, const std::string& at, bool theirs) {
        if (::symlink(to.c_str(), at.c_str()) != 0 || (theirs && !GiveToAnotherUser(at))) return std::string();
        return at;
    };
    const Case cases[] = {
        {"the user's own link", [&](const TempFolder& p) { return link("real.bsc", p.file("link.bsc"), false); },
         ""},
        {"a dangling link of the user's own",
         [&](const TempFolder& p) { return link("gone.bsc", p.file("link.bsc"), false); },
         "it is a link to <place>/gone.bsc, which does not exist"},
        {"the user's own link to a device",
         [&](const TempFolder& p) { return link("/dev/null", p.file("link.bsc"), false); }, "it is not a file"},
        {"another user's link", [&](const TempFolder& p) { return link("real.bsc", p.file("link.bsc"), true); },
         "it is a link of another user"},
        {"another user's dangling link",
         [&](const TempFolder& p) { return link("gone.bsc", p.file("link.bsc"), true); },
         "it is a link of another user"},
        {"a link through another user's link",
         [&](const TempFolder& p) {
             return link(p.file("real.bsc"), p.file("theirs"), true).empty()
                        ? std::string()
                        : link("theirs", p.file("link.bsc"), false);
         },
         "it leads through <place>/theirs, a link of another user"},
        // The owner of a folder may replace what is in it anyway.
        {"the folder owner's link",
         [&](const TempFolder& p) {
             fs::create_directory(p.path() / "shared");
             if (!root || ::chown((p.path() / "shared").c_str(), 65534, 65534) != 0) return std::string();
             return link("../real.bsc", p.file("shared/link.bsc"), true);
         },
         ""},
    };
    for (const Case& c : cases) {
        for (const bool withDialog : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (withDialog ? ", Save As" : ", Save"));
            TempFolder place;
            const std::string real = place.file("real.bsc");
            WriteBytes(real, "old");
            const std::string name = c.make(place);
            if (name.empty()) continue;
            ui.messages.clear();
            ui.asked.clear();
            ui.nextAnswer = Ui::Answer::Yes;
            SaveAsDialog dialog;
            dialog.name = name;
            ws.ProgramFileName = withDialog ? kUntitledFileName : name;
            const bool saved = SaveProgramFile(ws, dialog, withDialog);
            EXPECT_TRUE(fs::is_symlink(name));
            EXPECT_FALSE(fs::exists(place.file("gone.bsc")));
            if (c.why.empty()) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(ReadBytes(real), ProjectFileText(ws));
                EXPECT_TRUE(ui.messages.empty());
                const std::string shown = (fs::canonical(place.path()) / "real.bsc").string();
                if (withDialog) {
                    ASSERT_EQ(ui.asked.size(), 1u);
                    EXPECT_EQ(ui.asked[0].text, "File " + name + " already exists. \r\nIt is a link: saving overwrites " +
                                                    shown + ".\r\nOverwrite ?");
                }
                continue;
            }
            std::string why = c.why;
            if (const size_t at = why.find("<place>"); at != std::string::npos)
                why.replace(at, 7, place.path().string());
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadBytes(real), "old");
            EXPECT_TRUE(ui.asked.empty());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, "The program could not be saved as " + name + ": " + why + ".");
        }
    }
}

// Replacing a file makes a new one: it keeps the old one's permissions and,
// when the user belongs to it, the old one's group (else it goes on with the
// user's group). The group is given before the mode, which a change of group
// could strip of its set-group-id bit.
TEST_F(FileAccess, ReplacedFileKeepsItsGroupWhenTheUserBelongsToIt) {
    constexpr gid_t kExtra = 4242, kStranger = 4343;
    const ScopedExtraGroup groups(kExtra);
    struct Case {
        const char* what;
        std::optional<gid_t> group;  // the old file's; none when it cannot be had here
        mode_t mode;
        gid_t expected;
    };
    const std::optional<gid_t> member = groups.memberGroup(kExtra);
    const Case cases[] = {
        {"a group of the user's", member, 0640, member.value_or(0)},
        {"a group of the user's, set-group-id", member, 02750, member.value_or(0)},
        {"a group the user is not in", ::geteuid() == 0 ? std::optional<gid_t>(kStranger) : std::nullopt, 0640,
         ::getegid()},
    };
    for (const Case& c : cases) {
        if (!c.group) continue;
        const std::string file = folder.file("grouped.bsc");
        WriteBytes(file, "old");
        ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), *c.group), 0) << c.what;
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0) << c.what;
        EXPECT_EQ(WriteFileReplacing(file, "new"), "") << c.what;
        EXPECT_EQ(ReadBytes(file), "new") << c.what;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, c.expected) << c.what;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
    }
}

}  // namespace
