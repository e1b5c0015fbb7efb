// Where the layers meet: a workspace gets the steps of the layers above the
// core that the core's own steps call, and the language's statements.
#include "app/make_workspace.h"

#include "compile/memory_map.h"
#include "ide/line_readers.h"
#include "ide/standard_statements.h"

namespace trell {

Workspace MakeWorkspace() { return Workspace(CompilerMemoryMap(), RecogniserLineReaders(), StandardStatements()); }

Workspace MakeWorkspace(Ui& u) {
    return Workspace(u, CompilerMemoryMap(), RecogniserLineReaders(), StandardStatements());
}

}  // namespace trell
