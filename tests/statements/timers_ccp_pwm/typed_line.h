#pragma once
// A statement line run as the recogniser runs it: the loader gets the
// operands without blanks, the frame keeps the line as typed.
#include <string>

#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell::testing {

inline void EnterTyped(Workspace& ws, const Statement& st, const std::string& operands) {
    auto form = st.newForm(ws);
    LoadFromText(ws, st, *form, Squeeze(operands), st.kind() + " " + operands);
    st.ok(ws, *form);
}

}  // namespace trell::testing
