#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct AssemblyWork;

// Row operations on the source rows by row number (1 for the first row); a
// number outside the rows is reported as "Compiler Error - H1/H2/H3" and
// changes nothing.
void InsertRowAfter(AssemblyWork& w, int p, const std::string& text);
void ReplaceRow(AssemblyWork& w, int p, const std::string& text);
void DeleteRow(AssemblyWork& w, int p);

std::string TabsToBlanks(std::string text);
bool IsBlankRow(std::string_view text);
bool HasBlank(std::string_view text);

// Upper case, no blanks at the ends, the first run of blanks inside made one
// blank and every later blank dropped: "MOVF COUNT,W".
std::string NormalForm(std::string_view row);

// Matches "*ORG *0X*": "ORG " somewhere, "0X" after it.
bool IsOrgRow(std::string_view row);
// Reads 1 to 4 hexadecimal digits as a 16-bit signed value (8000 and up negative).
bool ReadHex16(std::string_view digits, int& value);

// The preparation passes, in the order Assemble runs them. `rows` is the
// joined source; its first three rows are the directive rows and are skipped.
void LoadAsmSource(AssemblyWork& w, std::vector<std::string>&& rows);
void StripComments(AssemblyWork& w);
void DropBlankRows(AssemblyWork& w);
void CollectEquSymbols(AssemblyWork& w);
void FoldBankedAddresses(AssemblyWork& w);
void CompleteLoneLabels(AssemblyWork& w);
void AssignLocations(AssemblyWork& w);
void ExpandPagesel(AssemblyWork& w);
void NormaliseRows(AssemblyWork& w);

// The built-in label for the board's boot loader: page 3, offset 0x700.
inline constexpr const char* kBootCodeLabel = "BOOT_CODE";

}  // namespace trell
