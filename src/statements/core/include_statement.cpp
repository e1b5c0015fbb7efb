#include "statements/core/include_statement.h"

#include <fstream>
#include <vector>

#include "core/display.h"
#include "core/listing.h"
#include "core/workspace.h"
#include "ide/recogniser.h"

namespace trell {

namespace {

const std::string& TextOf(const StatementForm& form) { return static_cast<const TextForm&>(form).txt1; }

void ResetAfterInclude(Workspace& ws) {
    ws.InsertLineMode = false;
    ws.EditLineMode = false;
    ws.LineRowCount = 0;
    ws.TempDepth = 0;
    ws.LineErrorFlag = false;
    ws.IncludeMode = false;
}

// Compiles the lines of an include file under the INCLUDE line being replayed.
void CompileIncludeFile(Workspace& ws, const std::string& stored) {
    std::ifstream in(IncludeFilePath(stored), std::ios::binary);
    std::vector<std::string> lines;
    if (in) {
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    if (!in.eof()) {  // could not be opened, or reading stopped short
        ReportError(ws, "Error in include file.");
        MarkErrorLine(ws);
        RefreshAssemblerList(ws);
        ResetAfterInclude(ws);
        return;
    }
    ws.BatchMode = true;
    ws.IncludeMode = true;
    ws.ForDepth = 0;
    ws.IfDepth = 0;
    ws.SkipStatement = false;
    ws.ui().progress(0, true);
    StatementLineReader reader(ws, ReadMode::Include);  // a fresh "**" state per file
    const size_t total = lines.size();
    for (size_t k = 0; k < total; ++k) {
        reader.readLine(lines[k]);
        ws.ui().progress(static_cast<int>((k + 1) * 100 / total), true);
    }
    ws.ui().progress(0, false);
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    ws.IncludeMode = false;
}

}  // namespace

std::string CompleteIncludePath(const Workspace& ws, const std::string& text) {
    if (text.find('\\') != std::string::npos || text.find('/') != std::string::npos) return text;
    if (ws.AppPath.empty()) return text;
    const char last = ws.AppPath.back();
    return ws.AppPath + (last == '/' || last == '\\' ? "" : "/") + text;
}

std::string IncludeFilePath(const std::string& stored) {
    std::string path = stored;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

void IncludeStatement::ok(Workspace& ws, StatementForm& form) const {
    // Include files do not nest: an INCLUDE inside one does nothing.
    if (ws.Compiling && ws.IncludeMode) return;
    const bool editor = ws.textEditorMode();
    const int refusedBefore = ws.RefusedStatements;
    RunStatementFrame(ws, *this, form);
    if (editor || !ws.Compiling || ws.RefusedStatements != refusedBefore) return;
    CompileIncludeFile(ws, CompleteIncludePath(ws, TextOf(form)));
}

std::string IncludeStatement::editorText(const Workspace&, const StatementForm& form) const {
    return "INCLUDE " + TextOf(form);
}

LineRecord IncludeStatement::record(const Workspace& ws, const StatementForm& form) const {
    LineRecord r;
    r.kind = "Include";
    r.text = "INCLUDE " + TextOf(form);
    r.op1 = CompleteIncludePath(ws, TextOf(form));
    return r;
}

void IncludeStatement::generate(Workspace& ws, StatementForm& form) const {
    EmitAsmLine(ws, ";Include   " + TextOf(form));
}

}  // namespace trell
