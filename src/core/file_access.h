#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trell {

// Program text a reader takes: a larger file, or one with more lines, cannot
// be a program (it holds 10000 lines at most) and is refused before it is
// read. The project reader, the editor's hand-back and the include readers
// share these limits.
inline constexpr std::size_t kMaxProjectFileBytes = 8u << 20;
inline constexpr std::size_t kMaxProjectFileLines = 30000;

// Why a read failed when the file is not there.
inline constexpr const char* kFileMissing = "it does not exist";

// How ReadFileBytes treats the name it reads.
struct ReadOptions {
    // A file the person chose may be reached through a link. A file the
    // program reads for itself from a folder others may write is read only
    // where the name itself is the file, never through a link.
    bool followLink = true;
    // Only a file of the user's own or of the administrator's is read.
    bool trustedOwnerOnly = false;
};
// A file the person names: a program, an include, a sample file.
inline constexpr ReadOptions kDocumentRead{};
// A file this program keeps for itself (its settings), which someone else
// could have put in its place.
inline constexpr ReadOptions kOwnFileRead{.followLink = false, .trustedOwnerOnly = true};

// Reads a regular file of at most maxBytes as bytes. Only a regular file is
// ever opened: a pipe could block or never end, and opening a device can act
// on it (a serial port's modem lines reset a board), so what the name leads
// to is looked at first, and after opening the reader checks that it opened
// that same file. A file over the bound is refused before anything is taken
// into memory. Returns "" on success, else why it failed, as a clause naming
// the bound where one stopped it: "it is not a file", "it is larger than 64 KB".
std::string ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes,
                          ReadOptions options = kDocumentRead);

// The lines of a text: CR LF, LF and CR each end a line; a last line without
// an ending counts, an ending at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// ReadFileBytes and SplitTextLines with the program-text limits, a UTF-8
// byte-order mark at the start skipped: "" on success, else which limit or
// fault stopped it.
std::string ReadTextFileLines(const std::string& path, std::vector<std::string>& lines,
                              std::size_t maxBytes = kMaxProjectFileBytes,
                              std::size_t maxLines = kMaxProjectFileLines);

// How WriteFileReplacing treats the name it writes.
struct WriteOptions {
    // A document the person opened through a link keeps the link: the file
    // the link names is replaced (see DocumentLinkTarget for the links taken).
    // Otherwise the name itself is replaced and a link planted there is never
    // followed.
    bool followLink = true;
    // A new file is readable by its owner alone (else the umask decides).
    bool ownerOnly = false;
    // The file and its folder are synced to the disk before the write counts.
    bool sync = true;
};
// A program the person saves.
inline constexpr WriteOptions kDocumentWrite{};
// A file this program keeps for itself or writes under a name chosen in its
// own dialogs (the settings, the Scope's files): never through a link.
inline constexpr WriteOptions kOwnFileWrite{.followLink = false};
// A scratch file the program reads back at once: private, never through a
// link, not worth a sync.
inline constexpr WriteOptions kScratchWrite{.followLink = false, .ownerOnly = true, .sync = false};

// Where a document's name leads when it is a link: the file the links end
// at, as the person would find it ("" when the name is no link). A save
// follows a link only when it belongs to the user or to the owner of the
// folder it stands in (the kernel's rule for links in shared folders), hop by
// hop, and only to a file that exists: another user's link in a shared folder
// never steers a save, and a dangling link never makes the save create a file
// elsewhere (WhyNotReplaceable says why a link is refused).
std::string DocumentLinkTarget(const std::string& path);

// Writes a file through a temporary file created exclusively (never through
// an existing name or link) in the same folder, synced to the disk and
// renamed over the target, so that a failed write never leaves a
// half-written file. The new file keeps the old one's permissions and, when
// the user belongs to it, its group; it is a new file all the same, so other
// hard links to the old one keep the old text. Returns "" on success, else
// why it failed.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes,
                               WriteOptions options = kDocumentWrite);

// Why WriteFileReplacing would refuse to replace what stands under the name
// ("" when it would not): a link it does not follow, a folder, a pipe or
// device, a file of another user (replacing it would take it from its owner,
// whoever asks), a file nobody may write, or one this user may not write.
std::string WhyNotReplaceable(const std::string& path, WriteOptions options = kDocumentWrite);

// What tells one version of a file from another: the file itself (a save
// puts a new file in place) and when and how long it was last written.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of what the name leads to (a link is followed); none when
// nothing is there.
std::optional<FileStamp> StampOf(const std::string& path);

// A folder of the user's own for scratch files: created for the user alone,
// and refused when it is a link or someone else's. Empty when none can be had.
std::filesystem::path UserScratchFolder();

}  // namespace trell
