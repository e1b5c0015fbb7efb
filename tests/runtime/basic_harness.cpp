/*
 * Drives a BASIC program through a Workspace from declarations to a simulator run. The session
 * constructor prepares the program, device and variables, the line functions feed statements into
 * it, and CompileForBoard fills ws.LastAssembly. The address lookups, AssembledWords and
 * BootableImage read what these steps left in the workspace, so they belong after a compile. Entry
 * and compile problems come back as lists of text, while a missing label, variable or statement
 * kind throws.
 */
#include "runtime/basic_harness.h"

#include <stdexcept>

#include "ide/standard_statements.h"
#include "assembler/assembler.h"
#include "compile/compile_driver.h"
#include "core/device_database.h"
#include "core/display.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/variables.h"

namespace fs = std::filesystem;

namespace trell::testing {

fs::path InstalledRuntimeFolder() { return fs::path(TRELL_BINARY_DIR) / "runtime"; }

BasicSession::BasicSession(const std::string& picType, const std::string& board,
                           const BasicDeclarations& variables) {
    // NewProgram comes first so that the settings below land in the fresh program. SetPicType
    // receives only the workspace, so PicType has to be assigned before it is called.
    NewProgram(ws);
    ws.PicType = picType;
    SetPicType(ws);
    ws.BoardName = board;
    // The form starts from the workspace's present lists, and only these four boxes are replaced
    // before OK is applied.
    VariablesForm form = VariablesFormFromLists(ws);
    form.txt1 = variables.bytes;
    form.txt2 = variables.words;
    form.txt3 = variables.sbytes;
    form.txt4 = variables.swords;
    VariablesOk(ws, form);
}

namespace {

void Enter(Workspace& ws, const char* kind, const std::string& operands) {
    const Statement* st = StandardStatements().byKind(kind);
    // An unknown kind is a mistake in the harness, not in the BASIC text, so it throws instead of
    // joining the reported faults.
    if (!st) throw std::runtime_error(std::string("no statement of kind ") + kind);
    auto form = st->newForm(ws);
    st->load(ws, *form, operands);
    st->ok(ws, *form);
}

}  // namespace

void EnterBasicLine(Workspace& ws, const std::string& text) {
    const std::string line = Trim(text);
    // The upper-case copy serves only to recognise keywords; operands are cut from the original
    // line and keep their case.
    const std::string upper = UpperCase(line);
    // The 8 is "IF " (3) plus " THEN" (5): "IF A = 1 THEN" has 13 characters, leaving the 5 of "A
    // = 1".
    if (StartsWith(upper, "IF ") && EndsWith(upper, " THEN"))
        Enter(ws, "If", line.substr(3, line.size() - 8));
    else if (upper == "ELSE")
        Enter(ws, "Else", "");
    else if (upper == "END IF")
        Enter(ws, "EndIf", "");
    else if (StartsWith(upper, "FOR "))
        Enter(ws, "For", line.substr(4));
    else if (upper == "NEXT")
        Enter(ws, "Next", "");
    else if (StartsWith(upper, "GOTO "))
        Enter(ws, "Goto", line.substr(5));
    else if (StartsWith(upper, "GOSUB "))
        Enter(ws, "Gosub", line.substr(6));
    else if (upper == "RETURN")
        Enter(ws, "Return", "");
    else if (EndsWith(line, ":"))
        Enter(ws, "Label", line.substr(0, line.size() - 1));
    else
        Enter(ws, "Exp", line);
}

std::vector<std::string> ReplayBasicLines(Workspace& ws, const std::vector<std::string>& lines) {
    const auto* recorder = dynamic_cast<const RecordingUi*>(&ws.ui());
    // Both counts are taken before the replay so that faults from earlier calls are not returned
    // again. With a UI that is not a RecordingUi, only the batch errors can be reported.
    const size_t messagesBefore = recorder ? recorder->messages.size() : 0;
    const int errorsBefore = ws.BatchErrorCount;
    ws.BatchMode = true;
    for (const std::string& line : lines) {
        // TrimmedLine holds the line being entered as given; the trimming happens inside
        // EnterBasicLine.
        ws.TrimmedLine = line;
        EnterBasicLine(ws, line);
    }
    ws.TrimmedLine.clear();
    ws.BatchMode = false;
    std::vector<std::string> faults;
    // BatchErrorLines is read from index 1: with 2 errors before and 4 after, entries 3 and 4 are
    // new. Batch errors precede UI messages in the result, whatever order they arose in.
    for (int i = errorsBefore + 1; i <= ws.BatchErrorCount; ++i) faults.push_back(ws.BatchErrorLines[i]);
    if (recorder)
        for (size_t i = messagesBefore; i < recorder->messages.size(); ++i)
            faults.push_back(recorder->messages[i].text);
    return faults;
}

std::vector<std::string> EnterBasicLines(Workspace& ws, const std::vector<std::string>& lines) {
    std::vector<std::string> faults = ReplayBasicLines(ws, lines);
    // As a replay ends: both lists are redrawn, which rebuilds the library
    // list, the compiler variables and the RAM map.
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    return faults;
}

std::vector<std::string> CompileForBoard(Workspace& ws, const fs::path& runtimeFolder) {
    CompileServices services;
    services.runtimeFolder = runtimeFolder.string();
    // The save step only reports success, so the compile goes on without this callback writing a
    // file.
    services.save = [](Workspace&) { return true; };
    const CompileResult result = CompileProgram(ws, services);
    std::vector<std::string> faults = result.messages;
    for (const std::string& e : ws.LastAssembly.errors) faults.push_back(e);
    // A failure that left no message still yields one entry, the status text, so an empty list
    // means success.
    if (faults.empty() && !result.succeeded) faults.push_back(ws.StatusMessage);
    return faults;
}

int LabelAddress(const Workspace& ws, const std::string& name) {
    // Pages are 2048 words long: page 1, offset 5 gives 2053. Case is ignored on both sides.
    for (const LabelEntry& l : ws.LastAssembly.labels)
        if (UpperCase(l.Name) == UpperCase(name)) return l.Page * 2048 + l.Offset;
    return -1;
}

int VariableAddress(const Workspace& ws, const std::string& name) {
    // EquList is counted from 1, and its addresses are hexadecimal text: "20" gives 32.
    for (int i = 1; i <= ws.EquCount; ++i)
        if (UpperCase(ws.EquList[i].Name) == UpperCase(name))
            return static_cast<int>(std::stoul(ws.EquList[i].Address, nullptr, 16));
    return -1;
}

std::map<uint32_t, uint16_t> AssembledWords(const Workspace& ws) {
    std::map<uint32_t, uint16_t> words;
    // If two entries share an address, the later one wins.
    for (const WordEntry& w : ws.LastAssembly.words)
        words[static_cast<uint32_t>(w.Address)] = static_cast<uint16_t>(std::stoul(w.Text, nullptr, 16));
    return words;
}

namespace {

constexpr uint32_t kConfigAddress = 0x2007;

// All options off but a crystal oscillator: no watchdog, no code protection,
// power-up timer off, and on the 16F87x no brown-out reset and no low-voltage
// programming.
uint16_t ConfigWordWithoutWatchdog(const std::string& picType) {
    if (StartsWith(picType, "16F87")) return 0x3F3A;
    return 0x3FFA;
}

}  // namespace

std::map<uint32_t, uint16_t> BootableImage(const Workspace& ws) {
    std::map<uint32_t, uint16_t> words = AssembledWords(ws);
    const int start = LabelAddress(ws, "Program_Start");
    if (start < 0) throw std::runtime_error("the program has no Program_Start");
    // Words 0 to 2 must be free, since the start-up jump is written there and would silently
    // replace program code.
    for (uint32_t a = 0; a < 3; ++a)
        if (words.count(a)) throw std::runtime_error("the program holds a word at the reset vector");
    // MOVLW high(Program_Start); MOVWF PCLATH; GOTO Program_Start.
    words[0] = static_cast<uint16_t>(0x3000 | ((start >> 8) & 0xFF));
    words[1] = 0x008A;
    // GOTO carries only the low 11 address bits, and PCLATH supplies the rest. For a start at
    // 0x1234, word 0 becomes 0x3012 and this word 0x2A34.
    words[2] = static_cast<uint16_t>(0x2800 | (start & 0x7FF));
    // This replaces any configuration word the program itself assembled.
    words[kConfigAddress] = ConfigWordWithoutWatchdog(ws.PicType);
    return words;
}

std::string SimulatorProcessor(const Workspace& ws) { return "p" + LowerCase(ws.PicType); }

BasicRun RunCompiledProgram(const Workspace& ws, const fs::path& dir, const std::string& watch,
                            const std::string& endLabel, unsigned long cycleLimit,
                            const std::vector<std::string>& readBack) {
    // Every name is resolved before the HEX file is written, so a misspelt one throws without
    // starting the simulator.
    const int watchAddress = VariableAddress(ws, watch);
    const int endAddress = LabelAddress(ws, endLabel);
    if (watchAddress < 0) throw std::runtime_error("no variable " + watch);
    if (endAddress < 0) throw std::runtime_error("no label " + endLabel);
    std::vector<unsigned> addresses;
    for (const std::string& name : readBack) {
        const int a = VariableAddress(ws, name);
        if (a < 0) throw std::runtime_error("no variable " + name);
        addresses.push_back(static_cast<unsigned>(a));
    }
    WriteHexWords(dir / "prog.hex", BootableImage(ws));
    BasicRun run;
    run.sim = Gpsim(dir, "prog", SimulatorProcessor(ws), static_cast<unsigned>(watchAddress),
                    static_cast<unsigned>(endAddress), cycleLimit, addresses);
    // addresses runs parallel to readBack, which turns simulator addresses back into names. A
    // variable the simulator gave no final value for is left out of the map, not set to zero.
    for (size_t i = 0; i < readBack.size(); ++i) {
        const auto it = run.sim.finalValues.find(addresses[i]);
        if (it != run.sim.finalValues.end()) run.finalValues[readBack[i]] = it->second;
    }
    return run;
}

}  // namespace trell::testing
