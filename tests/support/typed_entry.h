#pragma once
// A statement line entered as the recogniser enters a typed line: the loader
// reads the operands, and a line whose loader holds a fault is kept as typed.
#include <string>

#include "core/statement.h"
#include "core/workspace.h"

namespace trell::testing {

// typedLine is the line as written; by default the kind, a blank and the
// operands the loader is given.
inline void EnterTyped(Workspace& ws, const Statement& st, const std::string& operands,
                       const std::string& typedLine = "") {
    auto form = st.newForm(ws);
    LoadFromText(ws, st, *form, operands, typedLine.empty() ? st.kind() + " " + operands : typedLine);
    st.ok(ws, *form);
}

}  // namespace trell::testing
