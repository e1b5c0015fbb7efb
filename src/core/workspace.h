#pragma once
#include "core/build_state.h"
#include "core/compiler_state.h"
#include "core/device_state.h"
#include "core/listing_state.h"
#include "core/mode_flags.h"
#include "core/program_state.h"
#include "core/ui.h"
#include "core/variable_state.h"
#include "core/shell_state.h"

namespace trell {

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
    Workspace() = default;
    explicit Workspace(Ui& u) : uiPtr(&u) {}
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Ui& ui() const { return *uiPtr; }
    void setUi(Ui& u) { uiPtr = &u; }

private:
    static NullUi& nullUi() {
        static NullUi n;  // stateless
        return n;
    }
    Ui* uiPtr = &nullUi();
};

}  // namespace trell
