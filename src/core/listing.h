#pragma once
#include <string>
#include <string_view>

namespace trell {
struct Workspace;

// The only way a statement's rows enter the listing.
void EmitAsmLine(Workspace& ws, std::string text);
void AppendAsmRow(Workspace& ws, const std::string& text);
void InsertAsmRow(Workspace& ws, const std::string& text);
void BeginLineReplace(Workspace& ws);
// Removes the rows of line p and renumbers the rows of the later lines.
void DeleteAsmRows(Workspace& ws, int p);
// Reports one fault of the running statement (message box or batch entry).
void ReportError(Workspace& ws, const std::string& message);
// Replaces the rows of CurrentLine by the error row and marks its text.
void MarkErrorLine(Workspace& ws);
// Adds one entry to the batch error list, when it has room.
bool AddBatchError(Workspace& ws, const std::string& entry);

inline constexpr const char* kErrorRowPrefix = "; Error in Basic line : ";
inline constexpr const char* kErrorLineMark = "      <<< Error in Basic line.";

// A display text without the error marks that end it: a line is marked once,
// but older files may hold a line marked several times.
std::string_view WithoutErrorMarks(std::string_view text);
// A text of several lines without the error marks that end its lines; a mark
// anywhere else (inside a Print text or a comment) is the person's own text.
std::string WithoutLineEndErrorMarks(std::string_view text);
}  // namespace trell
