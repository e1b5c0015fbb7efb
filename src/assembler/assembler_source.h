#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;

// Row operations on SourceRows (1-based); a position outside the rows is
// reported as "Compiler Error - H1/H2/H3" and changes nothing.
void InsertRowAfter(Workspace& ws, int p, const std::string& text);
void ReplaceRow(Workspace& ws, int p, const std::string& text);
void DeleteRow(Workspace& ws, int p);

std::string TabsToBlanks(std::string text);
bool IsBlankRow(std::string_view text);
bool HasBlank(std::string_view text);
std::string SqueezeBlanks(std::string_view text);

// Upper case, no blanks at the ends, the first run of blanks inside made one
// blank and every later blank dropped: "MOVF COUNT,W".
std::string NormalForm(std::string_view row);

// Matches "*ORG *0X*": "ORG " somewhere, "0X" after it.
bool IsOrgRow(std::string_view row);
// Reads 1 to 4 hexadecimal digits as a 16-bit signed value (8000 and up negative).
bool ReadHex16(std::string_view digits, int& value);

// The preparation passes, in the order the driver runs them. `rows` is the
// joined source; its first three rows are the directive rows and are skipped.
void LoadAsmSource(Workspace& ws, const std::vector<std::string>& rows);
// The same, taking the rows over.
void LoadAsmSource(Workspace& ws, std::vector<std::string>&& rows);
void StripComments(Workspace& ws);
void DropBlankRows(Workspace& ws);
void CollectEquSymbols(Workspace& ws);
void FoldBankedAddresses(Workspace& ws);
void CompleteLoneLabels(Workspace& ws);
void AssignLocations(Workspace& ws);
void ExpandPagesel(Workspace& ws);
void NormaliseRows(Workspace& ws);

// The built-in label for the board's boot loader: page 3, offset 0x700.
inline constexpr const char* kBootCodeLabel = "BOOT_CODE";

}  // namespace trell
