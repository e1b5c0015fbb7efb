// Where the layers meet: a workspace gets the steps of the layers above the
// core that the core's own steps call.
#include "core/workspace.h"

#include "compile/memory_map.h"
#include "ide/line_readers.h"

namespace trell {

Workspace::Workspace() : memoryMapPtr(&CompilerMemoryMap()), lineReadersPtr(&RecogniserLineReaders()) {}

Workspace::Workspace(Ui& u) : Workspace() { uiPtr = &u; }

}  // namespace trell
