#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/statement.h"

namespace trell {

// A statement over its own form type F: the frame's hooks take F, and the
// one conversion from the frame's StatementForm is made here, once.
template <class F>
class FormStatement : public Statement {
public:
    void load(const Workspace& ws, StatementForm& form, std::string_view operands) const final {
        load(ws, typed(form), operands);
    }
    void loadForEdit(const Workspace& ws, StatementForm& form, const ProgramLine& line) const final {
        loadForEdit(ws, typed(form), line);
    }
    std::string editorText(const Workspace& ws, const StatementForm& form) const final {
        return editorText(ws, typed(form));
    }
    bool prepare(Workspace& ws, StatementForm& form) const final { return prepare(ws, typed(form)); }
    LineRecord record(const Workspace& ws, const StatementForm& form) const final { return record(ws, typed(form)); }
    void generate(Workspace& ws, StatementForm& form) const final { generate(ws, typed(form)); }
    void ok(Workspace& ws, StatementForm& form) const final { ok(ws, typed(form)); }

    // The typed hooks.
    virtual void load(const Workspace& ws, F& form, std::string_view operands) const {
        Statement::load(ws, form, operands);
    }
    virtual void loadForEdit(const Workspace& ws, F& form, const ProgramLine& line) const {
        Statement::loadForEdit(ws, form, line);
    }
    // The line's text in text-editor mode: by default the text the line is
    // recorded with, so the two are built in one place.
    virtual std::string editorText(const Workspace& ws, const F& form) const { return record(ws, form).text; }
    virtual bool prepare(Workspace& ws, F& form) const { return Statement::prepare(ws, form); }
    virtual LineRecord record(const Workspace& ws, const F& form) const = 0;
    virtual void generate(Workspace& ws, F& form) const = 0;
    virtual void ok(Workspace& ws, F& form) const { Statement::ok(ws, form); }

protected:
    // Every form a statement is given is the one its newForm made.
    static F& typed(StatementForm& form) { return static_cast<F&>(form); }
    static const F& typed(const StatementForm& form) { return static_cast<const F&>(form); }
};

}  // namespace trell
