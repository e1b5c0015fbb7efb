#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;

// The choice lists of the statement dialogs: sorted and searched without
// regard to case, so a line typed in any case finds its entry again.

bool LessIgnoringCase(const std::string& a, const std::string& b);
// Sorts a list case ignored; entries equal but for case keep their order.
void SortChoices(std::vector<std::string>& list);
// The entry of a list equal to the trimmed text, case ignored; "" for none.
std::string FindChoice(const std::vector<std::string>& list, std::string_view text);
// The index of the first entry equal to the text as given, case ignored; -1
// for none.
int FindChoiceIndex(const std::vector<std::string>& list, std::string_view text);

// Variable bytes: BYTE and SBYTE variables by name, WORD and SWORD variables
// as name_L and name_H; sorted. Array and REAL heads are left out unless
// withArrayHeads.
std::vector<std::string> VariableByteChoices(const Workspace& ws, bool withArrayHeads = false);
// WORD and SWORD variables that are no array head, sorted.
std::vector<std::string> WordVariableChoices(const Workspace& ws);
}  // namespace trell
