#include "statements/core/proc_statements.h"

#include "core/listing.h"
#include "core/numbers.h"
#include "core/simple_statements.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

namespace {

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first ProcTable entry with the name, case ignored; 0 when none.
int FindProc(const Workspace& ws, const std::string& name) {
    const std::string upper = UpperCase(name);
    for (int k = 1; k <= ws.ProcCount; ++k)
        if (UpperCase(ws.ProcTable[static_cast<size_t>(k)].Name) == upper) return k;
    return 0;
}

const char* const kBadProc = "Incorrect Procedure parameters.";
const char* const kBadCall = "Incorrect Call parameters.";

}  // namespace

std::string LookupVarType(const Workspace& ws, const std::string& name) {
    const std::string upper = UpperCase(name);
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Key == upper) return v.Type;
        if (EndsWith(v.Type, "WORD") && (upper == v.Key + "_L" || upper == v.Key + "_H")) return "BYTE";
    }
    for (int i = 1; i <= ws.CompilerVarCount; ++i) {
        const VarEntry& v = ws.CompilerVars[static_cast<size_t>(i)];
        if (v.Key == upper) return v.Type;
    }
    return "";
}

std::string LiteralType(std::string& literal) {
    if (literal.empty()) return "";
    long long value = 0;
    const auto add = [&value](int base, int digit) {
        // Any value past 65535 is a WORD; stop growing long before overflow.
        if (value <= 0xFFFFFFFLL) value = value * base + digit;
    };
    if (literal.size() > 1 && (literal[0] == '%' || literal[0] == '$')) {
        const OperandNumber n = ReadOperandNumber(literal);
        if (!n.isNumber) return "";
        value = n.value;
        literal = n.literal;
    } else {
        for (char c : literal)
            if (!IsDigit(c) && c != '-') return "";
        size_t i = literal[0] == '-' ? 1 : 0;
        const bool negative = i == 1;
        for (; i < literal.size() && IsDigit(literal[i]); ++i) add(10, literal[i] - '0');
        if (negative) value = -value;
    }
    return value < 256 ? "BYTE" : "WORD";
}

bool ValidProcName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : UpperCase(name))
        if (!IsAlNum(std::string(1, c))) return false;
    return true;
}

ProcSyntax ReadProcSyntax(const std::string& text) {
    ProcSyntax s;
    std::string rest = WithoutBlanks(text);
    s.name = SplitBefore(rest, '(');
    if (!ValidProcName(s.name) || rest.empty() || rest.back() != ')') return s;
    rest.pop_back();
    while (!rest.empty()) {
        std::string entry = SplitBefore(rest, ',');
        if (entry.empty()) break;
        s.entries.push_back(entry);
    }
    s.ok = true;
    return s;
}

// ---- PROC ----

void ProcStatement::ok(Workspace& ws, TextForm& form) const {
    if (ws.IncludeMode) {
        // Only the procedures the program calls are compiled from an include file.
        std::string rest = WithoutBlanks(form.txt1);
        const std::string name = SplitBefore(rest, '(');
        if (FindProc(ws, name) == 0) {
            ws.SkipStatement = true;
            return;
        }
        ws.SkipStatement = false;
        ws.IncludedProcName = name;
    }
    RunStatementFrame(ws, *this, form);
}

LineRecord ProcStatement::record(const Workspace&, const TextForm& form) const {
    LineRecord r;
    r.kind = "Proc";
    r.text = "PROC " + form.txt1;
    r.op1 = form.txt1;
    return r;
}

void ProcStatement::generate(Workspace& ws, TextForm& form) const {
    const ProcSyntax s = ReadProcSyntax(form.txt1);
    if (!s.ok) return ReportError(ws, kBadProc);
    int params = 0;
    for (const std::string& e : s.entries)
        if (!LookupVarType(ws, e).empty()) ++params;
    if (params > kMaxProcArguments)
        return ReportError(ws, "Incorrect Procedure parameters: a procedure takes at most 20 parameters.");
    EmitAsmLine(ws, "PAGESEL (SkipProc_" + s.name + ")");
    EmitAsmLine(ws, "GOTO SkipProc_" + s.name);
    EmitAsmLine(ws, s.name);
    if (!ws.IncludeMode) ws.ProgramLines[static_cast<size_t>(ws.CurrentLine)].Op4 = s.name;
    ws.OpenProcName = s.name;
}

// ---- END PROC ----

std::unique_ptr<StatementForm> EndProcStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

void EndProcStatement::ok(Workspace& ws, StatementForm& form) const {
    if (ws.IncludeMode) {
        ws.IncludedProcName.clear();
        if (ws.SkipStatement) {  // the skipped procedure is over
            ws.SkipStatement = false;
            return;
        }
    }
    RunStatementFrame(ws, *this, form);
}

bool EndProcStatement::prepare(Workspace& ws, StatementForm&) const { return OperandlessTargetValid(ws); }

LineRecord EndProcStatement::record(const Workspace& ws, const StatementForm&) const {
    LineRecord r;
    r.kind = "EndProc";
    r.text = "END PROC";
    r.keepOp4 = true;
    r.level = ClosingLevel(ws, ws.CurrentLine, {"Proc"});
    return r;
}

void EndProcStatement::generate(Workspace& ws, StatementForm&) const {
    if (ws.IncludeMode) {
        EmitAsmLine(ws, "RETURN");
        EmitAsmLine(ws, "SkipProc_" + ws.OpenProcName);
        return;
    }
    const int level = ws.ProgramLines[static_cast<size_t>(ws.CurrentLine)].Level;
    for (int k = ws.CurrentLine; k >= 1; --k) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(k)];
        if (l.Kind == "Proc" && l.Level == level) {
            EmitAsmLine(ws, "RETURN");
            EmitAsmLine(ws, "SkipProc_" + l.Op4);
            return;
        }
    }
    ReportError(ws, "END PROC without a matching PROC.");
}

void AddEndProc(Workspace& ws) {
    EndProcStatement st;
    EmptyForm form;
    st.ok(ws, form);
}

// ---- CALL ----

void CallStatement::ok(Workspace& ws, TextForm& form) const {
    if (ws.IncludeMode) {
        // CALL decides for itself inside an include file: it is compiled only
        // within a kept procedure, but a malformed name is reported anywhere.
        const bool skip = ws.SkipStatement;
        ws.SkipStatement = false;
        RunStatementFrame(ws, *this, form);
        ws.SkipStatement = skip;
        return;
    }
    RunStatementFrame(ws, *this, form);
}

LineRecord CallStatement::record(const Workspace&, const TextForm& form) const {
    LineRecord r;
    r.kind = "Call";
    r.text = "CALL " + form.txt1;
    r.op1 = form.txt1;
    return r;
}

void CallStatement::generate(Workspace& ws, TextForm& form) const {
    std::string rest = WithoutBlanks(form.txt1);
    const std::string name = SplitBefore(rest, '(');
    if (!ValidProcName(name)) return ReportError(ws, kBadCall);
    if (ws.IncludeMode) {
        bool kept = false;
        for (int k = 1; k <= ws.ProcCount && !kept; ++k)
            kept = ws.ProcTable[static_cast<size_t>(k)].Name == ws.IncludedProcName;
        if (!kept) return;
    }
    const ProcSyntax s = ReadProcSyntax(form.txt1);
    if (!s.ok) return ReportError(ws, kBadCall);
    if (static_cast<int>(s.entries.size()) > kMaxProcArguments)
        return ReportError(ws, "Incorrect Call parameters: a call passes at most 20 arguments.");

    struct Argument {
        std::string text, type;
        bool variable;
    };
    std::vector<Argument> args;
    for (const std::string& e : s.entries) {
        std::string type = LookupVarType(ws, e);
        if (!type.empty()) {
            args.push_back({e, type, true});
            continue;
        }
        std::string literal = e;
        type = LiteralType(literal);
        if (type.empty()) return ReportError(ws, kBadCall);
        args.push_back({literal, type, false});
    }

    const std::string callRows[2] = {"PAGESEL (" + name + ")", "CALL   " + name};
    if (!ws.Compiling) {
        for (const std::string& row : callRows) EmitAsmLine(ws, row);
        return;
    }

    const int p = FindProc(ws, name);
    if (p == 0) return ReportError(ws, kBadCall);
    const ProcEntry& proc = ws.ProcTable[static_cast<size_t>(p)];
    if (proc.ParamCount != static_cast<int>(args.size())) return ReportError(ws, kBadCall);
    std::vector<std::string> params;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& want = proc.ParamTypes[k + 1];
        Argument& a = args[k];
        if (a.type != want) {
            if (a.variable) return ReportError(ws, kBadCall);
            if (EndsWith(want, "WORD")) a.type = "WORD";
            else if (EndsWith(want, "BYTE")) a.type = "BYTE";
            else return ReportError(ws, kBadCall);
        }
        params.push_back(proc.ParamNames[k + 1]);
    }

    const auto isByte = [](const std::string& t) { return t == "BYTE" || t == "SBYTE"; };
    const auto isWord = [](const std::string& t) { return t == "WORD" || t == "SWORD"; };
    for (size_t k = 0; k < args.size(); ++k) {
        const Argument& a = args[k];
        const std::string& pn = params[k];
        if (a.variable && isByte(a.type)) {
            EmitAsmLine(ws, "MOVF   " + a.text + ", W");
            EmitAsmLine(ws, "MOVWF  " + pn);
        } else if (a.variable && isWord(a.type)) {
            EmitAsmLine(ws, "MOVF   " + a.text + "_L, W");
            EmitAsmLine(ws, "MOVWF  " + pn + "_L");
            EmitAsmLine(ws, "MOVF   " + a.text + "_H, W");
            EmitAsmLine(ws, "MOVWF  " + pn + "_H");
        } else if (!a.variable && isByte(a.type)) {
            EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, a.text));
            EmitAsmLine(ws, "MOVWF   " + pn);
        } else if (!a.variable && isWord(a.type)) {
            EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, a.text));
            EmitAsmLine(ws, "MOVWF  " + pn + "_L");
            EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, a.text));
            EmitAsmLine(ws, "MOVWF  " + pn + "_H");
        }
    }
    for (const std::string& row : callRows) EmitAsmLine(ws, row);
    for (size_t k = args.size(); k-- > 0;) {
        const Argument& a = args[k];
        if (!a.variable) continue;
        const std::string& pn = params[k];
        if (isByte(a.type)) {
            EmitAsmLine(ws, "MOVF   " + pn + ", W");
            EmitAsmLine(ws, "MOVWF  " + a.text);
        } else if (isWord(a.type)) {
            EmitAsmLine(ws, "MOVF   " + pn + "_L, W");
            EmitAsmLine(ws, "MOVWF  " + a.text + "_L");
            EmitAsmLine(ws, "MOVF   " + pn + "_H, W");
            EmitAsmLine(ws, "MOVWF  " + a.text + "_H");
        }
    }
}

StatementDescriptions ProcDescriptions() {
    return {
        {.statement = std::make_shared<ProcStatement>(), .keywords = {"PROC"}, .helpKey = "Proc",
         .rule = KeywordRule::Squeezed, .editDialog = "frmProc", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 12, "mnuProc", "Proc"},
         .button = PanelButtonEntry{"cmdProc", "Proc", 12, 5, 0},
         .quickKeys = {"PROC"},
         .opensBlock = true},
        {.statement = std::make_shared<EndProcStatement>(), .keywords = {"ENDPROC"}, .helpKey = "EndProc",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 13, "mnuEndProc", "EndProc", PanelShape::Procedure},
         .button = PanelButtonEntry{"cmdEndProc", "EndProc", 13, 5, 1},
         .quickKeys = {"ENDPROC"}},
        {.statement = std::make_shared<CallStatement>(), .keywords = {"CALL"}, .helpKey = "Call",
         .rule = KeywordRule::Squeezed, .editDialog = "frmCall", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 14, "mnuCall", "Call"},
         .button = PanelButtonEntry{"cmdCall", "Call  ", 14, 6, 0},
         .quickKeys = {"CALL"}},
    };
}

}  // namespace trell
