#pragma once
#include "core/build_state.h"
#include "core/compiler_state.h"
#include "core/device_state.h"
#include "core/listing_state.h"
#include "core/mode_flags.h"
#include "core/program_state.h"
#include "core/ui.h"
#include "core/shell_state.h"
#include "core/variable_state.h"
#include "core/workspace_services.h"

namespace trell {
class StatementRegistry;

// The whole state of one program and its environment. Every table, count and
// flag the statements share lives here, under its own name; nothing is global,
// so two workspaces never see each other.
struct Workspace : ProgramState,
                   ListingState,
                   ModeFlags,
                   CompilerState,
                   VariableState,
                   DeviceState,
                   BuildState,
                   ShellState {
    // The services of the layers above the core come from whoever makes the
    // workspace: MakeWorkspace at the top wires the real ones, a test may
    // hand in its own. The statements are the ones its lines are recorded
    // by: what a line's kind needs and opens is read from their descriptions.
    Workspace(const MemoryMapService& memoryMap, const LineReaderService& lineReaders,
              const StatementRegistry& statements)
        : memoryMapPtr(&memoryMap), lineReadersPtr(&lineReaders), statementsPtr(&statements) {}
    Workspace(Ui& u, const MemoryMapService& memoryMap, const LineReaderService& lineReaders,
              const StatementRegistry& statements)
        : uiPtr(&u), memoryMapPtr(&memoryMap), lineReadersPtr(&lineReaders), statementsPtr(&statements) {}
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Ui& ui() const { return *uiPtr; }
    void setUi(Ui& u) { uiPtr = &u; }
    const MemoryMapService& memoryMap() const { return *memoryMapPtr; }
    const LineReaderService& lineReaders() const { return *lineReadersPtr; }
    const StatementRegistry& statements() const { return *statementsPtr; }

private:
    static NullUi& nullUi() {
        static NullUi n;  // stateless
        return n;
    }
    Ui* uiPtr = &nullUi();
    const MemoryMapService* memoryMapPtr;
    const LineReaderService* lineReadersPtr;
    const StatementRegistry* statementsPtr;
};

}  // namespace trell
