#include "core/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "core/text.h"

namespace trell {

namespace fs = std::filesystem;

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// A bound as a person reads it: 8 MB, 64 KB, 100 bytes.
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLarge(std::size_t maxBytes) { return "it is larger than " + SizeText(maxBytes); }

constexpr const char* kNotAProgram = " and cannot be a program";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

mode_t OrdinaryFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string MissingOrUnopenable() { return errno == ENOENT || errno == ENOTDIR ? kFileMissing : "it cannot be opened"; }

// Whether the user may give a file this group: the user's own or one the
// user belongs to.
bool UserBelongsToGroup(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == group) return true;
    return false;
}

// The owner the kernel trusts for a link: the user, or whoever owns the
// folder it stands in (who could have replaced it anyway).
bool LinkOwnerTrusted(const fs::path& link, const struct stat& st) {
    if (st.st_uid == ::geteuid()) return true;
    struct stat folder {};
    const fs::path parent = link.has_parent_path() ? link.parent_path() : fs::path(".");
    return ::stat(parent.c_str(), &folder) == 0 && folder.st_uid == st.st_uid;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A folder that is the user's alone: a real folder (not a link), owned by
// the user, that nobody else may enter.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

fs::path PrivateFolderIn(const char* parent, const char* name) {
    if (!parent || !*parent) return {};
    const fs::path base(parent);
    if (!base.is_absolute()) return {};
    const fs::path folder = base / name;
    ::mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : fs::path();
}

}  // namespace

std::string ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes, ReadOptions options) {
    bytes.clear();
    // What the name leads to is looked at before anything is opened: only a
    // regular file is opened at all.
    struct stat named {};
    if ((options.followLink ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) != 0)
        return MissingOrUnopenable();
    if (S_ISLNK(named.st_mode)) return "it is a link";
    if (S_ISDIR(named.st_mode)) return "it is a folder";
    if (!S_ISREG(named.st_mode)) return "it is not a file";
    if (options.trustedOwnerOnly && named.st_uid != ::geteuid() && named.st_uid != 0)
        return "it belongs to another user";
    if (static_cast<unsigned long long>(named.st_size) > maxBytes) return TooLarge(maxBytes);
    // Opened without waiting, so that a pipe put under the name since cannot
    // hold the program, and then checked to be the very file looked at.
    const int noFollow = options.followLink ? 0 : O_NOFOLLOW;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    if (fd.get() < 0) return MissingOrUnopenable();
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return "it cannot be read";
    if (st.st_dev != named.st_dev || st.st_ino != named.st_ino) return "it was replaced while it was opened";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    try {
        bytes.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                bytes.clear();
                return "it cannot be read";
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
            // A file that grows while it is read is held to the same limit.
            if (bytes.size() > maxBytes) {
                bytes = std::string();
                return TooLarge(maxBytes);
            }
        }
    } catch (const std::bad_alloc&) {
        bytes = std::string();
        return "there is not enough memory to read it";
    }
    return "";
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, std::size_t maxBytes,
                              std::size_t maxLines) {
    lines.clear();
    std::string bytes;
    if (std::string why = ReadFileBytes(path, bytes, maxBytes); !why.empty())
        return why.rfind("it is larger than", 0) == 0 ? why + kNotAProgram : why;
    // Editors may begin a UTF-8 file with a byte-order mark; it is not part of the first line.
    const std::string_view text = StartsWith(bytes, "\xEF\xBB\xBF") ? std::string_view(bytes).substr(3) : bytes;
    try {
        lines = SplitTextLines(text);
    } catch (const std::bad_alloc&) {
        lines = std::vector<std::string>();
        return "there is not enough memory to read it";
    }
    if (lines.size() > maxLines) {
        lines = std::vector<std::string>();
        return "it has more than " + std::to_string(maxLines) + " lines" + kNotAProgram;
    }
    return "";
}

namespace {

// The links of a document followed as far as the save may follow them.
struct LinkWalk {
    bool isLink = false;
    fs::path target;
    std::string refused;
};

LinkWalk WalkDocumentLinks(const fs::path& name) {
    LinkWalk walk{.target = name, .refused = {}};
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(walk.target.c_str(), &st) != 0) {
            if (walk.isLink) walk.refused = "it is a link to " + walk.target.string() + ", which does not exist";
            return walk;
        }
        if (!S_ISLNK(st.st_mode)) return walk;
        walk.isLink = true;
        if (hop == 40) {
            walk.refused = "its links lead round in a circle";
            return walk;
        }
        if (!LinkOwnerTrusted(walk.target, st)) {
            walk.refused = hop == 0 ? "it is a link of another user"
                                    : "it leads through " + walk.target.string() + ", a link of another user";
            return walk;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(walk.target, ec);
        if (ec) {
            walk.refused = "its link cannot be read";
            return walk;
        }
        walk.target = next.is_absolute() ? next : walk.target.parent_path() / next;
    }
}

// The name the writer replaces: the file a document's link names, else the
// name as given; with why a link is not followed.
LinkWalk WriteTarget(const std::string& path, WriteOptions options) {
    return options.followLink ? WalkDocumentLinks(path) : LinkWalk{.target = path, .refused = {}};
}

// The rule for what stands at the target (already resolved), st from stat
// or lstat as the options say.
std::string WhyNotReplaceableAt(const fs::path& target, const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "";  // a link itself is replaced, never followed
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a file";
    if ((st.st_mode & 0222) == 0) return "the file is read-only";
    // Replacing is a rename: the new file would be this user's, so another
    // user's file would change hands. Root may write anything, so the
    // ownership is asked, not the permission.
    if (st.st_uid != ::geteuid()) return "the file belongs to another user";
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return "the file may not be written";
    return "";
}

// Why no new file could be made in the folder: the file may be writable
// while the folder is not, and then the folder is what stands in the way.
std::string WhyNoFileIn(const fs::path& folder, int error) {
    std::error_code ec;
    const fs::path full = fs::absolute(folder, ec);
    std::string shown = (ec ? folder : full.lexically_normal()).string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    const std::string named = "the folder " + shown;
    switch (error) {
        case EACCES:
        case EPERM: return named + " may not be written";
        case EROFS: return named + " is on a disk that may not be written";
        case ENOENT: return named + " does not exist";
        case ENOTDIR: return named + " is not a folder";
        default: return std::strerror(error);
    }
}

}  // namespace

std::string DocumentLinkTarget(const std::string& path) {
    const LinkWalk walk = WalkDocumentLinks(path);
    if (!walk.isLink) return "";
    std::error_code ec;
    const fs::path shown = fs::weakly_canonical(walk.target, ec);
    return (ec ? walk.target : shown).string();
}

std::string WhyNotReplaceable(const std::string& path, WriteOptions options) {
    const LinkWalk walk = WriteTarget(path, options);
    if (!walk.refused.empty()) return walk.refused;
    const fs::path& target = walk.target;
    struct stat st {};
    const int r = options.followLink ? ::stat(target.c_str(), &st) : ::lstat(target.c_str(), &st);
    if (r != 0) return "";
    return WhyNotReplaceableAt(target, st);
}

std::string WriteFileReplacing(const std::string& path, std::string_view bytes, WriteOptions options) {
    if (path.empty()) return "no file name was given";
    const LinkWalk walk = WriteTarget(path, options);
    if (!walk.refused.empty()) return walk.refused;
    const fs::path& target = walk.target;
    struct stat old {};
    const bool exists = (options.followLink ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
    // Nothing is created before the target has passed: a pipe, a device or
    // another user's file is left as it was.
    if (exists)
        if (std::string why = WhyNotReplaceableAt(target, old); !why.empty()) return why;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // mkstemp creates the name exclusively (O_CREAT | O_EXCL, mode 0600): a
    // file or link planted under the name makes it pick another.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) return WhyNoFileIn(folder, errno);
    const fs::path temporary(pattern);
    const auto fail = [&](const std::string& why) {
        ::close(fd.release());
        ::unlink(temporary.c_str());
        return why;
    };
    if (!WriteAll(fd.get(), bytes)) return fail("the disk refused the data");
    if (!options.ownerOnly) {
        const bool replacing = exists && S_ISREG(old.st_mode);
        // The group first: changing it may clear the set-id bits the mode
        // then restores. A group the user does not belong to cannot be given;
        // the file then goes on with the user's.
        if (replacing && UserBelongsToGroup(old.st_gid)) (void)::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd.get(), replacing ? (old.st_mode & 07777) : OrdinaryFileMode());
    }
    if (options.sync && ::fsync(fd.get()) != 0) return fail("the disk refused the data");
    if (::close(fd.release()) != 0) {
        ::unlink(temporary.c_str());
        return "the disk refused the data";
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return why;
    }
    if (options.sync) SyncFolder(folder);
    return "";
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{.device = static_cast<unsigned long long>(st.st_dev),
                     .inode = static_cast<unsigned long long>(st.st_ino),
                     .size = static_cast<unsigned long long>(st.st_size),
                     .modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec),
                     .modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec)};
}

fs::path UserScratchFolder() {
    for (const fs::path& folder : {PrivateFolderIn(std::getenv("XDG_RUNTIME_DIR"), "trellbasic"),
                                   PrivateFolderIn(std::getenv("XDG_CACHE_HOME"), "trellbasic")})
        if (!folder.empty()) return folder;
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute()) {
        const fs::path cache = fs::path(home) / ".cache";
        ::mkdir(cache.c_str(), 0700);
        if (fs::path folder = PrivateFolderIn(cache.c_str(), "trellbasic"); !folder.empty()) return folder;
    }
    // No home of the user's own: a fresh folder in the shared temporary
    // folder, made for this run alone.
    static const fs::path madeForThisRun = [] {
        std::error_code ec;
        const fs::path shared = fs::temp_directory_path(ec);
        if (ec) return fs::path();
        std::string pattern = (shared / "trellbasic-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return fs::path();
        return fs::path(pattern);
    }();
    return madeForThisRun;
}

}  // namespace trell
