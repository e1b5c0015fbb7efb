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
// refused without being read (they could block or never end). Returns "" on
// success, else why it failed, as a clause: "it is not a file".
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
enum class ReplaceMode {
    // A document the person named: a link keeps pointing at it, so the file
    // the link names is replaced; a read-only file is refused; a new file
    // gets the ordinary permissions.
    Document,
    // A scratch file of this program: the name itself is replaced, never
    // followed, and the file is readable by its owner alone.
    Scratch,
};

// Writes a file through a temporary file created exclusively (never through
// an existing name or link) in the same folder, synced to the disk and
// renamed over the target, so that a failed write never leaves a
// half-written file. Returns "" on success, else why it failed.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes,
                               ReplaceMode mode = ReplaceMode::Document);

// Whether the file exists and nobody may write it (its permission bits, not
// who asks: an administrator must not overwrite it silently either).
bool IsReadOnlyFile(const std::string& path);

// A folder of the user's own for scratch files: created for the user alone,
// and refused when it is a link or someone else's. Empty when none can be had.
std::filesystem::path UserScratchFolder();

}  // namespace trell
