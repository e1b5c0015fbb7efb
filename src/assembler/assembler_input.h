#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct AssemblyInput;
struct AssemblyWork;

// Whether a word is a mnemonic or a directive the assembler knows (ORG, PAGESEL).
bool IsAssemblerKeyword(std::string_view word);

// One row in the assembler's form: upper case, a label in column 1, anything
// else indented. Empty for a row that holds nothing but blanks or a comment.
std::string AssemblerRowForm(std::string_view row);

// The assembler's one source list: the first three header rows as they are,
// the rest of the header with each run-time routine's rows in place of its
// file-name row, then the listing. A routine that cannot be read is reported
// ("<file> not found" when it is missing) and left out.
std::vector<std::string> JoinAssemblerInput(AssemblyWork& work);
// The same list for another assembler to read; faults are dropped.
std::vector<std::string> JoinAssemblerInput(const AssemblyInput& input);

}  // namespace trell
