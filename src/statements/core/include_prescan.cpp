/*
 * Scans the program's lines and its include files to find which procedures are called, and cuts
 * the procedure table down to those. Include files are read at the point where their line stands,
 * adding procedures, calls and variable declarations as they go. The calls are then followed one
 * level into include procedures, and the matching entries are packed to the front of the table
 * with a signature list built beside it. Tables in the workspace count from 1.
 */
#include "statements/core/include_prescan.h"

#include <algorithm>
#include <vector>

#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "core/file_access.h"
#include "statements/core/include_statement.h"
#include "statements/core/proc_statements.h"

namespace trell {

namespace {

// One call found in an include file: the procedure named by CALL and the one whose body it was
// found in.
struct CallPair {
    std::string Callee;
    std::string Caller;
};

// Lives for one scan. The order of calledNames decides the order of the final procedure table.
struct ScanState {
    std::vector<std::string> calledNames;
    std::vector<CallPair> callPairs;
};

bool SameName(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// Records a procedure definition; malformed ones count for nothing (their
// PROC statement reports them during the replay).
void AddProcedure(Workspace& ws, const std::string& definition, const std::string& scope) {
    const ProcSyntax s = ReadProcSyntax(definition);
    if (!s.ok) return;
    ProcEntry e;
    for (const std::string& entry : s.entries) {
        const std::string type = LookupVarType(ws, entry);
        // An entry without a known type is left out and takes no slot: of a, b and c with b
        // unknown, a becomes parameter 1 and c parameter 2.
        if (type.empty()) continue;
        if (e.ParamCount >= kMaxProcArguments) return;  // the PROC statement reports it
        ++e.ParamCount;
        e.ParamNames[static_cast<size_t>(e.ParamCount)] = entry;
        e.ParamTypes[static_cast<size_t>(e.ParamCount)] = type;
    }
    if (ws.ProcCount >= kMaxProcs) {
        AddBatchError(ws, "PROC " + definition + "  > Too many procedures: at most " + std::to_string(kMaxProcs) +
                              " procedures can be defined.");
        return;
    }
    e.Definition = definition;
    e.Name = s.name;
    e.Scope = scope;
    // The count is raised first, so the first procedure goes into slot 1, and ProcCount is always
    // the index of the latest one.
    ws.ProcTable[static_cast<size_t>(++ws.ProcCount)] = std::move(e);
}

// Names differing only in case count as one. Repeats are dropped before the limit is tested, so
// calling a known name again raises no error when the list is full.
void AddCalledName(Workspace& ws, ScanState& st, const std::string& name) {
    for (const std::string& n : st.calledNames)
        if (SameName(n, name)) return;
    if (static_cast<int>(st.calledNames.size()) >= kMaxCalledProcs) {
        AddBatchError(ws, "CALL " + name + "  > Too many called procedures: at most " +
                              std::to_string(kMaxCalledProcs) + " names.");
        return;
    }
    st.calledNames.push_back(name);
}

// Adds declared names to one of the five variable lists; box runs from 1 to 5, for BYTE, WORD,
// SBYTE, SWORD and REAL. The form starts from the current lists, so earlier declarations are kept.
void Declare(Workspace& ws, int box, const std::string& text) {
    VariablesForm form = VariablesFormFromLists(ws);
    std::string* boxes[5] = {&form.txt1, &form.txt2, &form.txt3, &form.txt4, &form.txt5};
    // The extra 1 allows for the joining comma. The limit covers all five lists together: 20
    // characters already stored and a new text of 3 make 24.
    size_t total = text.size() + 1;
    for (const std::string* b : boxes) total += b->size();
    if (total > kMaxDeclarationText) {
        AddBatchError(ws, text + "  > Too many declarations: the declaration lists hold at most " +
                              std::to_string(kMaxDeclarationText) + " characters.");
        return;
    }
    std::string& b = *boxes[box - 1];
    b = b.empty() ? text : b + "," + text;
    // Include mode is switched on just for VariablesOk and then put back as it was, since the scan
    // may run in either mode.
    const bool include = ws.IncludeMode;
    ws.IncludeMode = true;
    VariablesOk(ws, form, DeclarationFaults::SkipItem);
    ws.IncludeMode = include;
}

void ScanIncludeFile(Workspace& ws, ScanState& st, const std::string& stored) {
    // Lines as the include compile reads them (without their line ends, so a
    // file written with CR LF defines its procedures), under the same
    // limits; a file that cannot be read is reported by the INCLUDE
    // statement during the replay.
    std::vector<std::string> lines;
    if (!ReadTextFileLines(IncludeFilePath(stored), lines).empty()) return;
    const size_t total = lines.size();
    for (size_t k = 0; k < total; ++k) {
        // Using k + 1 makes the last line report 100: four lines give 25, 50, 75 and 100. An empty
        // file never enters the loop, so total is not 0 here.
        ws.ui().progress(static_cast<int>((k + 1) * 100 / total), true);
        // Keywords are matched on the upper-case copy, but operands are cut from this one, which
        // keeps the case of names. "Proc Foo (a)" becomes "ProcFoo(a)", and the definition is
        // "Foo(a)".
        const std::string squeezed = WithoutBlanks(lines[k]);
        const std::string upper = UpperCase(squeezed);
        const std::string head4 = upper.substr(0, 4), head5 = upper.substr(0, 5);
        if (head4 == "PROC") {
            AddProcedure(ws, squeezed.substr(4), "EXTERNAL");
        } else if (head4 == "CALL") {
            std::string rest = squeezed.substr(4);
            const std::string name = SplitBefore(rest, '(');
            // A CALL before any procedure has no caller that a name could match.
            if (!ValidProcName(name) || ws.ProcCount == 0) continue;
            const std::string caller = ws.ProcTable[static_cast<size_t>(ws.ProcCount)].Name;
            const bool known = std::any_of(st.callPairs.begin(), st.callPairs.end(), [&](const CallPair& p) {
                return SameName(p.Callee, name) && SameName(p.Caller, caller);
            });
            if (known) continue;
            // Reached only for a new pair. Past the limit just this call is skipped, and the rest
            // of the file is still read for procedures and declarations.
            if (static_cast<int>(st.callPairs.size()) >= kMaxCallPairs) {
                AddBatchError(ws, Trim(lines[k]) + "  > Too many procedure calls in include files: at most " +
                                      std::to_string(kMaxCallPairs) + ".");
                continue;
            }
            st.callPairs.push_back({name, caller});
        } else if (head4 == "BYTE") {
            Declare(ws, 1, squeezed.substr(4));
        } else if (head4 == "WORD") {
            Declare(ws, 2, squeezed.substr(4));
        } else if (head5 == "SBYTE") {
            Declare(ws, 3, squeezed.substr(5));
        } else if (head5 == "SWORD") {
            Declare(ws, 4, squeezed.substr(5));
        } else if (head4 == "REAL") {
            Declare(ws, 5, squeezed.substr(4));
        }
    }
}

}  // namespace

// Stored signatures look like "Foo (a,b)", so the name is the trimmed part before the bracket. If
// the name is already listed, the first signature stays.
void AddProcSignature(Workspace& ws, const std::string& name, const std::string& signature) {
    for (int k = 1; k <= ws.UsedProcCount; ++k) {
        std::string s = ws.UsedProcSignatures[static_cast<size_t>(k)];
        if (SameName(Trim(SplitBefore(s, '(')), name)) return;
    }
    if (ws.UsedProcCount >= kMaxProcs) return;  // cannot happen: one per kept procedure
    ws.UsedProcSignatures[static_cast<size_t>(++ws.UsedProcCount)] = signature;
}

// Rebuilds the table from nothing on each run. Gathering must finish before calls are followed,
// because a call may come before the line or file that defines its procedure.
void ScanIncludesAndProcs(Workspace& ws) {
    ws.ProcCount = 0;
    ScanState st;
    ws.ui().progress(0, true);
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& line = ws.ProgramLines[static_cast<size_t>(i)];
        if (line.Kind == "Include") {
            ScanIncludeFile(ws, st, line.Op1);
        } else if (line.Kind == "Proc") {
            // AddProcedure returns nothing, so a higher count is the sign that it added an entry,
            // which then sits at before + 1.
            const size_t before = static_cast<size_t>(ws.ProcCount);
            AddProcedure(ws, line.Op1, "INTERNAL");
            // The program's definition is kept as written, blanks and all.
            if (static_cast<size_t>(ws.ProcCount) > before) ws.ProcTable[before + 1].Definition = line.Op1;
        } else if (line.Kind == "Call") {
            const ProcSyntax s = ReadProcSyntax(line.Op1);
            if (s.ok) AddCalledName(ws, st, s.name);
        }
    }
    // Calls inside include procedures are followed one level.
    const size_t direct = st.calledNames.size();
    for (size_t n = 0; n < direct; ++n) {
        // This must be a copy: adding a name can reallocate the vector, and a reference into it
        // would then dangle.
        const std::string name = st.calledNames[n];
        for (const CallPair& p : st.callPairs)
            if (SameName(p.Caller, name)) AddCalledName(ws, st, p.Callee);
    }
    // Each called procedure once, in the order of the names.
    std::vector<int> kept;
    for (const std::string& name : st.calledNames)
        for (int k = 1; k <= ws.ProcCount; ++k)
            if (SameName(ws.ProcTable[static_cast<size_t>(k)].Name, name)) {
                if (std::find(kept.begin(), kept.end(), k) == kept.end()) kept.push_back(k);
                // The search stops at the first match, so of several procedures with the same name
                // the earliest one is used.
                break;
            }
    ws.ui().progress(0, false);

    // The kept entries are copied out before the table is overwritten. If slots 3 and 1 are kept
    // in that order, writing entry 3 into slot 1 directly would destroy entry 1 before it was
    // read.
    std::vector<ProcEntry> keptTable;
    for (int k : kept) keptTable.push_back(ws.ProcTable[static_cast<size_t>(k)]);
    ws.UsedProcCount = 0;
    for (size_t k = 0; k < keptTable.size(); ++k) {
        const ProcEntry& e = keptTable[k];
        // Gives "Foo (a,b)" for two parameters and "Foo ()" for none; the last parameter gets no
        // comma.
        std::string signature = e.Name + " (";
        for (int p = 1; p <= e.ParamCount; ++p)
            signature += e.ParamNames[static_cast<size_t>(p)] + (p == e.ParamCount ? "" : ",");
        signature += ")";
        ws.ProcTable[k + 1] = e;
        AddProcSignature(ws, e.Name, signature);
    }
    // Older entries above this count may remain in the table, so readers must stop at ProcCount.
    ws.ProcCount = static_cast<int>(keptTable.size());
}

}  // namespace trell
