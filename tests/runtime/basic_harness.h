#pragma once
// Small BASIC programs taken through the whole tool chain of this system:
// entered statement by statement as the dialogs' OK would, compiled by
// Compile && Check for a board, assembled by the built-in assembler with the
// run-time routine library, and the words written as an Intel HEX file that
// gpsim runs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/ui.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/gpsim_session.h"

namespace trell::testing {

// The run-time routine files as the build installs them beside the executable.
std::filesystem::path InstalledRuntimeFolder();

// The Variables dialog's boxes.
struct BasicDeclarations {
    std::string bytes{}, words{}, sbytes{}, swords{};
};

// A workspace with a fresh program on a device, for a board, with variables.
struct BasicSession {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    BasicSession(const std::string& picType, const std::string& board, const BasicDeclarations& variables);
};

// Enters one line as its statement's OK would: "IF <condition> THEN", "ELSE",
// "END IF", "FOR <loop>", "NEXT", "GOTO <label>", "GOSUB <label>", "RETURN",
// "<label>:", anything else an assignment.
void EnterBasicLine(Workspace& ws, const std::string& line);

// Enters the lines the way a program file is replayed: no redraw between the
// lines, both lists redrawn at the end. Returns what was reported.
std::vector<std::string> EnterBasicLines(Workspace& ws, const std::vector<std::string>& lines);
// The same without the redraw at the end.
std::vector<std::string> ReplayBasicLines(Workspace& ws, const std::vector<std::string>& lines);

// Compile && Check, with the built-in assembler reading the routine files
// from `runtimeFolder` and no programming window; returns every message of
// the compile and the assembler (empty when it succeeded).
std::vector<std::string> CompileForBoard(Workspace& ws, const std::filesystem::path& runtimeFolder);

// Program address of an assembled label (upper case), or -1.
int LabelAddress(const Workspace& ws, const std::string& name);
// Data address the program gives a variable byte (X, X_H, X_L), or -1.
int VariableAddress(const Workspace& ws, const std::string& name);

// The assembler's word table.
std::map<uint32_t, uint16_t> AssembledWords(const Workspace& ws);

// The words as the board would hold them: its boot loader jumps from the
// reset vector to Program_Start, and the configuration word turns the
// watchdog off (a long program would otherwise be reset by it).
std::map<uint32_t, uint16_t> BootableImage(const Workspace& ws);

// gpsim's name of the device ("p16f877").
std::string SimulatorProcessor(const Workspace& ws);

// Writes the bootable image to dir/<stem>.hex and runs it in gpsim until it
// reaches the label `endLabel`, logging every write to the variable byte
// `watch` and reading the variable bytes `readBack` at the end.
struct BasicRun {
    SimRun sim;
    std::map<std::string, uint8_t> finalValues;  // by variable byte name
};
BasicRun RunCompiledProgram(const Workspace& ws, const std::filesystem::path& dir, const std::string& watch,
                            const std::string& endLabel, unsigned long cycleLimit,
                            const std::vector<std::string>& readBack = {});

}  // namespace trell::testing
