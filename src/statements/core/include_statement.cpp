#include "statements/core/include_statement.h"

#include <memory>
#include <new>
#include <vector>

#include "core/display.h"
#include "core/listing.h"
#include "core/workspace.h"
#include "core/file_access.h"

namespace trell {

namespace {

constexpr const char* kIncludeError = "Error in include file.";

void ResetAfterInclude(Workspace& ws) {
    ws.InsertLineMode = false;
    ws.EditLineMode = false;
    ws.LineRowCount = 0;
    ws.TempDepth = 0;
    ws.LineErrorFlag = false;
    ws.IncludeMode = false;
}

void IncludeFailed(Workspace& ws, const std::string& message) {
    ReportError(ws, message);
    MarkErrorLine(ws);
    RefreshAssemblerList(ws);
    ResetAfterInclude(ws);
}

// Compiles the lines of an include file under the INCLUDE line being replayed.
void CompileIncludeFile(Workspace& ws, const std::string& stored) {
    const std::string path = IncludeFilePath(stored);
    std::vector<std::string> lines;
    // The project reader's limits: a regular file only (a pipe or device
    // could block or never end), of bounded size and line count.
    if (std::string why = ReadTextFileLines(path, lines); !why.empty()) {
        // A missing file keeps the plain message; a limit says which.
        if (why == kFileMissing) return IncludeFailed(ws, kIncludeError);
        return IncludeFailed(ws, std::string(kIncludeError) + " " + path + ": " + why + ".");
    }
    ws.BatchMode = true;
    ws.IncludeMode = true;
    ws.ForDepth = 0;
    ws.IfDepth = 0;
    ws.SkipStatement = false;
    ws.ui().progress(0, true);
    const std::unique_ptr<LineReader> reader = ws.lineReaders().includeReader(ws);  // a fresh "**" state per file
    const size_t total = lines.size();
    try {
        for (size_t k = 0; k < total; ++k) {
            reader->readLine(std::move(lines[k]));
            ws.ui().progress(static_cast<int>((k + 1) * 100 / total), true);
        }
    } catch (const std::bad_alloc&) {
        ws.ui().progress(0, false);
        return IncludeFailed(ws, std::string(kIncludeError) + " " + path + ": there is not enough memory to compile it.");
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
    std::string path(WithoutErrorMarks(stored));
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// An INCLUDE line saved with error marks after its file name (older
// versions marked the line once per faulty line of its file and saved it
// without one mark) names the file without them, and is recorded so.
void IncludeStatement::load(const Workspace&, TextForm& form, std::string_view operands) const {
    form.txt1 = std::string(WithoutErrorMarks(operands));
}

void IncludeStatement::ok(Workspace& ws, TextForm& form) const {
    // Include files do not nest: an INCLUDE inside one does nothing.
    if (ws.Compiling && ws.IncludeMode) return;
    const bool editor = ws.textEditorMode();
    const int refusedBefore = ws.RefusedStatements;
    RunStatementFrame(ws, *this, form);
    if (editor || !ws.Compiling || ws.RefusedStatements != refusedBefore) return;
    CompileIncludeFile(ws, CompleteIncludePath(ws, form.txt1));
}

std::string IncludeStatement::editorText(const Workspace&, const TextForm& form) const {
    return "INCLUDE " + form.txt1;
}

LineRecord IncludeStatement::record(const Workspace& ws, const TextForm& form) const {
    LineRecord r;
    r.kind = "Include";
    r.text = "INCLUDE " + form.txt1;
    r.op1 = CompleteIncludePath(ws, form.txt1);
    return r;
}

void IncludeStatement::generate(Workspace& ws, TextForm& form) const {
    EmitAsmLine(ws, ";Include   " + form.txt1);
}

StatementDescriptions IncludeDescriptions() {
    return {
        {.statement = std::make_shared<IncludeStatement>(), .keywords = {"INCLUDE"}, .helpKey = "Include",
         .rule = KeywordRule::Include,
         .menu = MenuEntry{"mnuBasicCommands", 15, "mnuInclude", "Include", PanelShape::Include},
         .button = PanelButtonEntry{"cmdInclude", "Include", 15, 6, 1},
         .quickKeys = {"INCLUDE"}},
    };
}

}  // namespace trell
