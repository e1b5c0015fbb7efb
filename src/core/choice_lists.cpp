#include "core/choice_lists.h"

#include <algorithm>

#include "core/text.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

bool LessIgnoringCase(const std::string& a, const std::string& b) { return LessUpper(a, b); }

void SortChoices(std::vector<std::string>& list) { std::stable_sort(list.begin(), list.end(), LessIgnoringCase); }

std::string FindChoice(const std::vector<std::string>& list, std::string_view text) {
    const std::string key = UpperCase(Trim(text));
    if (key.empty()) return {};
    for (const std::string& entry : list)
        if (EqualsUpper(TrimmedView(entry), key)) return entry;
    return {};
}

int FindChoiceIndex(const std::vector<std::string>& list, std::string_view text) {
    const std::string wanted = UpperCase(text);
    for (size_t i = 0; i < list.size(); ++i)
        if (EqualsUpper(list[i], wanted)) return static_cast<int>(i);
    return -1;
}

namespace {

// The cached list, rebuilt by `build` when the variables changed since.
template <typename Build>
const std::vector<std::string>& Cached(const Workspace& ws, VariableChoiceCache::List& cache, Build build) {
    if (cache.count != ws.VarCount || cache.generation != ws.VarGeneration) {
        cache.items = build();
        cache.count = ws.VarCount;
        cache.generation = ws.VarGeneration;
    }
    return cache.items;
}

std::vector<std::string> BuildVariableByteChoices(const Workspace& ws, bool withArrayHeads) {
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

std::vector<std::string> BuildWordVariableChoices(const Workspace& ws) {
    std::vector<std::string> list;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Size == 0 && IsWordType(v.Type)) list.push_back(v.Name);
    }
    SortChoices(list);
    return list;
}

}  // namespace

std::vector<std::string> VariableByteChoices(const Workspace& ws, bool withArrayHeads) {
    VariableChoiceCache& c = ws.VariableChoices;
    return Cached(ws, withArrayHeads ? c.bytesWithHeads : c.bytes,
                  [&] { return BuildVariableByteChoices(ws, withArrayHeads); });
}

std::vector<std::string> WordVariableChoices(const Workspace& ws) {
    return Cached(ws, ws.VariableChoices.words, [&] { return BuildWordVariableChoices(ws); });
}

}  // namespace trell
