#pragma once
// Small statements used by the engine tests to drive the recording frame.
#include <string>
#include <vector>

#include "core/listing.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell::testing {

// Emits the rows given in txt1, separated by "|"; a row "!msg" reports msg.
// Its loader holds back a fault when the operands begin with "?".
class RowsStatement : public Statement {
public:
    explicit RowsStatement(std::string kind = "Test", bool labels = false) : kind_(std::move(kind)), labels_(labels) {}
    std::string kind() const override { return kind_; }
    bool makesLabels() const override { return labels_; }
    void load(const Workspace&, StatementForm& form, std::string_view operands) const override {
        auto& f = static_cast<TextForm&>(form);
        f.txt1 = std::string(operands);
        if (StartsWith(f.txt1, "?")) f.heldFaults.push_back("Loader fault: " + f.txt1);
    }
    std::string editorText(const Workspace&, const StatementForm& form) const override {
        return "TEST " + static_cast<const TextForm&>(form).txt1;
    }
    bool prepare(Workspace&, StatementForm& form) const override {
        return !Trim(static_cast<TextForm&>(form).txt1).empty();
    }
    LineRecord record(const Workspace&, const StatementForm& form) const override {
        LineRecord r;
        r.kind = kind_;
        r.text = "TEST " + static_cast<const TextForm&>(form).txt1;
        r.op1 = static_cast<const TextForm&>(form).txt1;
        return r;
    }
    void generate(Workspace& ws, StatementForm& form) const override {
        std::string rows = static_cast<TextForm&>(form).txt1;
        if (StartsWith(rows, "?")) rows.erase(0, 1);
        size_t start = 0;
        while (start <= rows.size()) {
            size_t bar = rows.find('|', start);
            if (bar == std::string::npos) bar = rows.size();
            const std::string row = rows.substr(start, bar - start);
            if (StartsWith(row, "!")) ReportError(ws, row.substr(1));
            else EmitAsmLine(ws, row + (labels_ ? std::to_string(ws.CurrentLabel) : ""));
            start = bar + 1;
        }
    }

private:
    std::string kind_;
    bool labels_;
};

// Records one statement through the frame, as OK would.
inline void Enter(Workspace& ws, const Statement& st, const std::string& operands) {
    auto form = st.newForm(ws);
    st.load(ws, *form, operands);
    st.ok(ws, *form);
}

inline std::vector<std::string> Rows(const Workspace& ws) {
    std::vector<std::string> r;
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        r.push_back(std::to_string(ws.AsmListing[k].Line) + ":" + ws.AsmListing[k].Text);
    return r;
}

inline std::vector<std::string> Texts(const Workspace& ws) {
    std::vector<std::string> r;
    for (int i = 1; i <= ws.LineCount; ++i) r.push_back(ws.ProgramLines[i].Text);
    return r;
}

}  // namespace trell::testing
