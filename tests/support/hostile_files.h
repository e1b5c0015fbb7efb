#pragma once
// Files a hostile neighbour leaves where the program reads or writes: pipes,
// links to devices and to other files, files far larger than they look.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <atomic>
#include <thread>
#include <string>

#include "support/temp_folder.h"

namespace trell::testing {

// A pipe under the name; false when none could be made.
inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// A file of `size` bytes that takes no room on the disk.
inline bool MakeSparseFile(const std::string& path, long long size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    ::close(fd);
    return ok;
}

// Runs `work`, which may open the pipe at `fifo` for reading. A reader that
// waits for a writer longer than a few seconds is released by a writer that
// closes at once, so a faulty reader fails the test instead of hanging it.
// True when `work` finished without that help.
template <class Work>
bool FinishesWithoutAWriter(const std::string& fifo, Work work) {
    std::atomic<bool> done{false}, released{false};
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    work();
    done = true;
    watchdog.join();
    return !released;
}

// Whether `work` opened what stands at `path` (a pipe, a device node, a
// file), however briefly: the kernel reports every open of that node.
template <class Work>
bool OpensNode(const std::string& path, Work work) {
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watcher < 0 || ::inotify_add_watch(watcher, path.c_str(), IN_OPEN) < 0) {
        if (watcher >= 0) ::close(watcher);
        work();
        return true;  // cannot be watched: counts as opened, so that no test passes blind
    }
    work();
    alignas(inotify_event) char events[4096];
    const bool opened = ::read(watcher, events, sizeof events) > 0;
    ::close(watcher);
    return opened;
}

// Makes the name itself (a link is not followed) another user's, as someone
// else in a shared folder would leave it. Only an administrator can: false
// otherwise, and the test skips what needs it.
inline bool GiveToAnotherUser(const std::string& path) {
    return ::geteuid() == 0 && ::lchown(path.c_str(), 65534, 65534) == 0;
}

// What may stand at the name of a file the program keeps for itself (its
// settings) in a folder others may write. Only the user's own file is to be
// read: a link (even the user's own) or another user's file is not.
enum class Planted { OwnFile, OwnLink, OtherUsersLink, OtherUsersFile };
inline constexpr Planted kPlantedKinds[] = {Planted::OwnFile, Planted::OwnLink, Planted::OtherUsersLink,
                                            Planted::OtherUsersFile};
inline const char* PlantedName(Planted kind) {
    switch (kind) {
        case Planted::OwnFile: return "the user's own file";
        case Planted::OwnLink: return "the user's own link";
        case Planted::OtherUsersLink: return "another user's link";
        case Planted::OtherUsersFile: return "another user's file";
    }
    return "";
}
// Puts `text` under `name` as `kind` says. A link leads to a file beside the
// name that only the user may read ("private"). False when the kind needs an
// administrator and this is none.
inline bool Plant(Planted kind, const std::string& name, const std::string& text) {
    const std::string folder = name.substr(0, name.find_last_of('/') + 1);
    switch (kind) {
        case Planted::OwnFile: WriteBytes(name, text); return true;
        case Planted::OtherUsersFile: WriteBytes(name, text); return GiveToAnotherUser(name);
        case Planted::OwnLink:
        case Planted::OtherUsersLink:
            WriteBytes(folder + "private", text);
            ::chmod((folder + "private").c_str(), 0600);
            if (::symlink((folder + "private").c_str(), name.c_str()) != 0) return false;
            return kind == Planted::OwnLink || GiveToAnotherUser(name);
    }
    return false;
}

// A file of someone else's that a planted link points at.
inline std::string Victim(const TempFolder& folder, const std::string& name = "victim") {
    const std::string v = folder.file(name);
    WriteBytes(v, "someone else's data");
    return v;
}

}  // namespace trell::testing
