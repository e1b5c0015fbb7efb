#include "compile/compile_driver.h"

#include <array>
#include <string_view>

#include "compile/bank_switching.h"
#include "compile/memory_map.h"
#include "compile/program_assembly.h"
#include "core/display.h"
#include "core/listing.h"
#include "core/register_tables.h"
#include "core/statement.h"
#include "core/statement_description.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

bool IsReservedLabelName(const std::string& name) {
    static constexpr std::array<std::string_view, 40> kReserved = {
        "equ8_clear_w",      "equ16_clear_w",      "mulu8_loop",         "mulu8_shift",       "mulu8_check_sign",
        "mulu8_byte2",       "mulu8_fix_sign",     "mulu16_loop",        "mulu16_shift",      "muls16_check_sign",
        "muls16_check_word2", "muls16_fix_sign",   "divu8_loop",         "divu8_rem_pos",     "divs8_check_sign",
        "divs8_check_byte2", "divs8_fix_sign",     "divu16_loop",        "divu16_rem_pos",    "divu16_sub_h",
        "divs16_check_sign", "divs16_check_word2", "divs16_fix_sign",    "greu8_clear_w",     "gres8_set_w",
        "gres8_check_w",     "gres8_clear_w",      "greu16_lower_byte",  "gree16_clear_w",    "gres16_check_aux2",
        "gres16_clear_w",    "lesu8_clear_w",      "less8_check_w",      "less8_set_w",       "less8_clear_w",
        "lesu16_lower_byte", "lesu16_clear_w",     "less16_check_aux2",  "less16_set_w",      "less16_clear_w"};
    // The listing is upper case: a label differing only in case is the same symbol.
    const std::string lower = LowerCase(name);
    for (std::string_view r : kReserved)
        if (r == lower) return true;
    return false;
}

namespace {

void SetStatusByteFlags(Workspace& ws, const std::string& kind) {
    const StatementDescription* d = ws.statements().descriptionOfKind(kind);
    if (!d) return;
    ws.NeedsStatusByte = ws.NeedsStatusByte || d->needs.status;
    ws.NeedsTimerByte1 = ws.NeedsTimerByte1 || d->needs.timer1;
    ws.NeedsTimerByte2 = ws.NeedsTimerByte2 || d->needs.timer2;
    ws.NeedsTimerByte3 = ws.NeedsTimerByte3 || d->needs.timer3;
}

std::string BalanceMessage(const Workspace& ws) {
    int fors = 0, nexts = 0, ifs = 0, endifs = 0, procs = 0, endprocs = 0;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const std::string& k = ws.ProgramLines[i].Kind;
        fors += k == "For";
        nexts += k == "Next";
        ifs += k == "If";
        endifs += k == "EndIf";
        procs += k == "Proc";
        endprocs += k == "EndProc";
    }
    if (fors > nexts) return "Missing NEXT statement.";
    if (fors < nexts) return "Missing FOR statement.";
    if (ifs > endifs) return "Missing END IF statement.";
    if (ifs < endifs) return "Missing IF statement.";
    // A procedure without its end would run on into the code after it and
    // never return; an end without its procedure returns from nowhere.
    if (procs > endprocs) return "Missing END PROC statement.";
    if (procs < endprocs) return "Missing PROC statement.";
    int forDepth = 0, ifDepth = 0, procDepth = 0;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const std::string& k = ws.ProgramLines[i].Kind;
        if (k == "For") ++forDepth;
        if (k == "Next") --forDepth;
        if (k == "If") ++ifDepth;
        if (k == "EndIf") --ifDepth;
        if (k == "Proc") ++procDepth;
        if (k == "EndProc") --procDepth;
        if (forDepth < 0) return "Missing FOR statement.";
        if (ifDepth < 0) return "Missing IF statement.";
        if (procDepth < 0) return "Missing PROC statement.";
    }
    return "";
}

// A user variable that a compiler variable of this program also names would be
// two variables of one name; the declaration check cannot see temporaries yet.
void CheckVariableClashes(const Workspace& ws, std::vector<std::string>& messages) {
    for (int i = 1; i <= ws.VarCount; ++i) {
        const std::string key = UpperCase(ws.VarTable[i].Key);
        for (int j = 1; j <= ws.CompilerVarCount; ++j) {
            if (UpperCase(ws.CompilerVars[j].Key) == key) {
                messages.push_back("Variable name used by the compiler: " + ws.VarTable[i].Name);
                break;
            }
        }
    }
}

// A variable byte named like a register of the device would be assembled as
// that register: the assembler's symbols take the device's registers first.
void CheckRegisterClashes(const Workspace& ws, std::vector<std::string>& messages) {
    const std::vector<DeviceRegister> registers = DeviceRegisters(ws.PicType);
    for (int i = 1; i <= ws.EquCount; ++i) {
        const std::string name = UpperCase(ws.EquList[i].Name);
        for (const DeviceRegister& r : registers) {
            if (r.Name == name) {
                messages.push_back("Variable name used by a register of the PIC: " + ws.EquList[i].Name);
                break;
            }
        }
    }
}

void Fail(Workspace& ws, const std::vector<std::string>& messages) {
    ws.StatusMessage = "Compile failed.";
    if (!messages.empty()) ws.ui().showErrorReport(messages);
    ws.LineErrorFlag = false;
}

}  // namespace

CompileResult CompileProgram(Workspace& ws, const CompileServices& services) {
    CompileResult result;
    std::vector<std::string>& messages = result.messages;
    ws.NeedsStatusByte = ws.NeedsTimerByte1 = ws.NeedsTimerByte2 = ws.NeedsTimerByte3 = false;
    for (int i = 1; i <= ws.LineCount; ++i) SetStatusByteFlags(ws, ws.ProgramLines[i].Kind);

    if (std::string m = BalanceMessage(ws); !m.empty()) messages.push_back(m);

    std::vector<std::string> labels;
    for (int i = 1; i <= ws.LineCount; ++i)
        if (ws.ProgramLines[i].Kind == "Label") labels.push_back(UpperCase(ws.ProgramLines[i].Op1));
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[i];
        if (l.Kind != "Goto" && l.Kind != "Gosub") continue;
        const std::string target = UpperCase(l.Op1);
        bool found = false;
        for (const std::string& lab : labels) found = found || lab == target;
        if (!found) messages.push_back("Non existing label : " + l.Op1);
    }
    for (int j = 1; j <= ws.LineCount; ++j) {
        const ProgramLine& lj = ws.ProgramLines[j];
        if (lj.Kind != "Label") continue;
        const std::string name = UpperCase(lj.Op1);
        for (int k = j + 1; k <= ws.LineCount; ++k) {
            const ProgramLine& lk = ws.ProgramLines[k];
            if (lk.Kind == "Label" && UpperCase(lk.Op1) == name)
                messages.push_back("Duplicate label name: " + lk.Op1);
        }
        if (IsReservedLabelName(lj.Op1))
            messages.push_back("You are trying to use a reserved name for a label: " + lj.Op1 +
                               ". Use a different name.");
    }
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        if (!StartsWith(ws.AsmListing[k].Text, kErrorRowPrefix)) continue;
        ws.BasicListIndex = ws.AsmListing[k].Line;
        messages.push_back("Error in Basic line No " + std::to_string(ws.AsmListing[k].Line));
    }
    if (!messages.empty()) {
        Fail(ws, messages);
        return result;
    }

    // The build stage.
    ws.ProgramMemoryFull = ws.DataMemoryFull = false;
    ws.DataMemoryFullName.clear();
    ws.ui().progress(0, true);
    // The status bytes derived above may add compiler variables, which moves
    // the user's variables: the bank pass must read the banks of the RAM map
    // this compile builds, not those of the last redraw.
    ScanRuntimeUsage(ws);
    for (std::string& fault : InsertBankSwitches(ws)) messages.push_back(std::move(fault));
    RefreshAssemblerList(ws);
    ws.ui().progress(0, false);
    if (ws.ProgramMemoryFull) messages.push_back("Program memory full !");
    if (ws.DataMemoryFull)
        messages.push_back(ws.DataMemoryFullName.empty()
                               ? std::string("Data memory full !")
                               : "Data memory full ! No room for " + ws.DataMemoryFullName + ".");
    CheckVariableClashes(ws, messages);
    CheckRegisterClashes(ws, messages);
    if (!messages.empty()) {
        Fail(ws, messages);
        return result;
    }
    if (ws.LineErrorFlag) {
        // A check that stopped the compile without a message still fails it.
        ws.LineErrorFlag = false;
        ws.StatusMessage = "Compile failed.";
        return result;
    }
    // The assembler's passes run on every compile, also without a board (then
    // without a programming window): a program that cannot be assembled, such
    // as one whose labels are defined twice, never passes as compiled.
    AssembleProgram(ws, services);
    ws.ui().beep(1);
    if (ws.LastAssembly.errors.empty()) {
        ws.StatusMessage = "Compiling was successful !";
        result.succeeded = true;
        // A failed save tells the user itself; No to replacing a file does
        // not, so the status says it for both.
        if (services.save && !services.save(ws)) ws.StatusMessage = kCompiledNotSaved;
        ws.LineErrorFlag = false;
        return result;
    }
    // A board's programming window has listed the errors; without one the
    // report window shows the same summary.
    if (ws.BoardName.empty()) messages = AssemblySummaryLines(ws.LastAssembly);
    Fail(ws, messages);
    return result;
}

}  // namespace trell
