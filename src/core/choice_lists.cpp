#include "core/choice_lists.h"

#include <algorithm>

#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {
bool IsWordType(const std::string& type) { return type == "WORD" || type == "SWORD"; }
}  // namespace

bool LessIgnoringCase(const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); }

void SortChoices(std::vector<std::string>& list) { std::stable_sort(list.begin(), list.end(), LessIgnoringCase); }

std::string FindChoice(const std::vector<std::string>& list, std::string_view text) {
    const std::string key = UpperCase(Trim(text));
    if (key.empty()) return {};
    for (const std::string& entry : list)
        if (UpperCase(Trim(entry)) == key) return entry;
    return {};
}

int FindChoiceIndex(const std::vector<std::string>& list, std::string_view text) {
    const std::string wanted = UpperCase(text);
    for (size_t i = 0; i < list.size(); ++i)
        if (UpperCase(list[i]) == wanted) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> VariableByteChoices(const Workspace& ws, bool withArrayHeads) {
    std::vector<std::string> list;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (!withArrayHeads && v.Size > 0) continue;
        if (IsWordType(v.Type)) {
            list.push_back(v.Name + "_L");
            list.push_back(v.Name + "_H");
        } else {
            list.push_back(v.Name);
        }
    }
    SortChoices(list);
    return list;
}

std::vector<std::string> WordVariableChoices(const Workspace& ws) {
    std::vector<std::string> list;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Size == 0 && IsWordType(v.Type)) list.push_back(v.Name);
    }
    SortChoices(list);
    return list;
}

}  // namespace trell
