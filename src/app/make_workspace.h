#pragma once
#include "core/workspace.h"

namespace trell {

// A workspace wired to the real services of the layers above the core: the
// compiler's memory map, the recogniser's line readers and the language's
// statements.
Workspace MakeWorkspace();
Workspace MakeWorkspace(Ui& u);

}  // namespace trell
