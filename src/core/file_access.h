#pragma once
#include <cstddef>
#include <filesystem>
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

// Reads a regular file of at most maxBytes as bytes. Pipes and devices are
// refused without being read (they could block or never end), and a file
// over the bound is refused before anything is taken into memory. Returns ""
// on success, else why it failed, as a clause naming the bound where one
// stopped it: "it is not a file", "it is larger than 64 KB".
std::string ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);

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
    // the link names is replaced. Otherwise the name itself is replaced and
    // a link planted there is never followed.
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

// Writes a file through a temporary file created exclusively (never through
// an existing name or link) in the same folder, synced to the disk and
// renamed over the target, so that a failed write never leaves a
// half-written file. Returns "" on success, else why it failed.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes,
                               WriteOptions options = kDocumentWrite);

// Why WriteFileReplacing would refuse to replace what stands under the name
// ("" when it would not): a folder, a pipe or device, a file of another
// user (replacing it would take it from its owner, whoever asks), a file
// nobody may write, or one this user may not write.
std::string WhyNotReplaceable(const std::string& path, WriteOptions options = kDocumentWrite);

// Whether the file exists and nobody may write it (its permission bits, not
// who asks: an administrator must not overwrite it silently either).
bool IsReadOnlyFile(const std::string& path);

// A folder of the user's own for scratch files: created for the user alone,
// and refused when it is a link or someone else's. Empty when none can be had.
std::filesystem::path UserScratchFolder();

}  // namespace trell
