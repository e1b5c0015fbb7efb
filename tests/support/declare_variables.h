#pragma once
// Fills the variable table directly, as the Variables dialog leaves it.
#include <string>

#include "core/text.h"
#include "core/workspace.h"

namespace trell::testing {

inline void DeclareVariable(Workspace& ws, const std::string& name, const std::string& type, int size = 0) {
    VarEntry& e = ws.VarTable[static_cast<size_t>(++ws.VarCount)];
    ++ws.VarGeneration;  // as the Variables dialog's OK: the choice lists are built afresh
    e = VarEntry{};
    e.Key = UpperCase(name);
    e.Name = name;
    e.Type = type;
    e.Size = size;
}

// An array NAME(n): the head, then the elements NAME0 to NAMEn.
inline void DeclareArray(Workspace& ws, const std::string& name, const std::string& type, int n) {
    DeclareVariable(ws, name, type, n);
    for (int i = 0; i <= n; ++i) DeclareVariable(ws, name + std::to_string(i), type);
}

// A REAL: a BYTE head of size 4 and its bytes NAME1 to NAME4.
inline void DeclareReal(Workspace& ws, const std::string& name) {
    DeclareVariable(ws, name, "BYTE", 4);
    for (int i = 1; i <= 4; ++i) DeclareVariable(ws, name + std::to_string(i), "BYTE");
}

}  // namespace trell::testing
