#pragma once
#include "core/workspace.h"

namespace trell {

// A workspace wired to the real services of the layers above the core: the
// compiler's memory map and the recogniser's line readers.
Workspace MakeWorkspace();
Workspace MakeWorkspace(Ui& u);

}  // namespace trell
