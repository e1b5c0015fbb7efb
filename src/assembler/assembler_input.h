#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;

// Whether a word is a mnemonic or a directive the assembler knows (ORG, PAGESEL).
bool IsAssemblerKeyword(std::string_view word);

// One row in the assembler's form: upper case, a label in column 1, anything
// else indented. Empty for a row that holds nothing but blanks or a comment.
std::string AssemblerRowForm(std::string_view row);

// The assembler's one source list: the first three rows of HeaderLines as they
// are, the rest of HeaderLines with each run-time routine's file text in place
// of its file-name row, then the listing. Routine files are read from `folder`;
// a missing one is reported as "<file> not found".
std::vector<std::string> JoinAssemblerInput(Workspace& ws, const std::string& folder);

}  // namespace trell
