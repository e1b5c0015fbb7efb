// Where the layers meet: a workspace gets the steps of the layers above the
// core that the core's own steps call.
#include "app/workspace.h"

#include "compile/memory_map.h"
#include "ide/line_readers.h"

namespace trell {

Workspace MakeWorkspace() { return Workspace(CompilerMemoryMap(), RecogniserLineReaders()); }

Workspace MakeWorkspace(Ui& u) { return Workspace(u, CompilerMemoryMap(), RecogniserLineReaders()); }

}  // namespace trell
