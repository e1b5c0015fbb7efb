#pragma once
// Files a hostile neighbour leaves where the program reads or writes: pipes,
// links to devices and to other files, files far larger than they look.
#include <fcntl.h>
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

// A file of someone else's that a planted link points at.
inline std::string Victim(const TempFolder& folder, const std::string& name = "victim") {
    const std::string v = folder.file(name);
    WriteBytes(v, "someone else's data");
    return v;
}

}  // namespace trell::testing
