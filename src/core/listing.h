#pragma once
#include <string>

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
}  // namespace trell
