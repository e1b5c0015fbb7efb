#pragma once
// A test program's own home and working folder, made first thing in main: a
// program under test, or a library it uses (Qt's settings and file-dialog
// history, fontconfig's cache), writes into the person's home or into the
// folder the tests were started from only through these, so everything it
// writes goes with the temporary folder. The home is named in the
// environment before anything reads it: before a QApplication is made.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/temp_folder.h"

namespace trell::testing {

class OwnFolders {
public:
    OwnFolders() {
        namespace fs = std::filesystem;
        const fs::path home = root_.path() / "home";
        const fs::path runtime = root_.path() / "runtime";
        fs::create_directories(home);
        fs::create_directories(runtime);
        // Qt wants a runtime folder only its owner may enter.
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        set("HOME", home);
        set("XDG_CONFIG_HOME", home / ".config");
        set("XDG_DATA_HOME", home / ".local/share");
        set("XDG_STATE_HOME", home / ".local/state");
        set("XDG_CACHE_HOME", home / ".cache");
        set("XDG_RUNTIME_DIR", runtime);
        const fs::path work = root_.path() / "work";
        fs::create_directories(work);
        std::error_code ec;
        started_ = fs::current_path(ec);
        fs::current_path(work);
    }
    ~OwnFolders() {
        // Out of the working folder before it goes.
        std::error_code ec;
        std::filesystem::current_path(started_.empty() ? std::filesystem::temp_directory_path(ec) : started_, ec);
    }
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }

private:
    static void set(const char* name, const std::filesystem::path& value) {
        ::setenv(name, value.string().c_str(), 1);
    }

    TempFolder root_;
    std::filesystem::path started_;
};

}  // namespace trell::testing
