#pragma once
// Statements that record the operand text they were given, for the tests of
// the recogniser and the project files. Their display texts read back as the
// same statement, so a program of them survives a save and an open.
#include <string>
#include <vector>

#include "core/listing.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/recogniser_keywords.h"
#include "compile/interrupt_blocks.h"
#include "compile/interrupt_statements.h"

namespace trell::testing {

class EchoStatement : public Statement {
public:
    // written: the keyword as the display text begins ("" for none).
    EchoStatement(std::string kind, std::string written) : kind_(std::move(kind)), written_(std::move(written)) {}
    std::string kind() const override { return kind_; }
    std::string editorText(const Workspace&, const StatementForm& form) const override { return text(form); }
    LineRecord record(const Workspace&, const StatementForm& form) const override {
        LineRecord r;
        r.kind = kind_;
        r.op1 = static_cast<const TextForm&>(form).txt1;
        r.text = text(form);
        r.isLabel = kind_ == "Label";
        return r;
    }
    void generate(Workspace& ws, StatementForm& form) const override {
        const std::string& t = static_cast<TextForm&>(form).txt1;
        if (StartsWith(t, "!")) ReportError(ws, t.substr(1));
        EmitAsmLine(ws, kind_ == "Comment" ? "; " + t : "; " + kind_ + " " + t);
    }

private:
    std::string text(const StatementForm& form) const {
        const std::string& t = static_cast<const TextForm&>(form).txt1;
        if (kind_ == "Comment") return "'" + t;
        if (kind_ == "If") return "IF " + t + " THEN";
        if (written_.empty()) return t;
        return t.empty() ? written_ : written_ + " " + t;
    }
    std::string kind_, written_;
};

// The build folder's statements (the interrupt blocks and statements), the
// five statements the reader finds by kind, and an echo for every other
// keyword of a statement, except those named in `missing`.
inline StatementRegistry MakeEchoRegistry(const std::vector<std::string>& missing = {}) {
    StatementRegistry r;
    for (StatementDescriptions (*part)() : {&InterruptBlockDescriptions, &InterruptStatementDescriptions})
        for (const StatementDescription& d : part()) r.add(d);
    const auto wanted = [&](const std::string& name) {
        for (const std::string& m : missing)
            if (m == name) return false;
        return true;
    };
    for (const char* kind : {"Comment", "Label", "Exp", "If", "Asm"})
        if (wanted(kind)) r.add(std::make_unique<EchoStatement>(kind, ""), {}, kind);
    for (const RecogniserKeyword& k : RecogniserKeywords()) {
        const std::string word(k.keyword);
        const bool statement = k.rule == KeywordRule::Squeezed || k.rule == KeywordRule::Spaced ||
                               k.rule == KeywordRule::Include || k.rule == KeywordRule::Delay ||
                               k.rule == KeywordRule::Fixed;
        if (!statement || r.byKeyword(word) || !wanted(word)) continue;
        r.add(std::make_unique<EchoStatement>(word, word), {word}, word);
    }
    return r;
}

}  // namespace trell::testing
