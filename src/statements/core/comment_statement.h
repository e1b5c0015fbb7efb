#pragma once
#include <string>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// frmComment: the line "'" + the text, emitting "; " + the text. Nothing at
// all while an include file is compiled.
class CommentStatement : public FormStatement<TextForm> {
public:
    std::string kind() const override { return "Comment"; }
    std::string editorText(const Workspace& ws, const TextForm& form) const override;
    bool prepare(Workspace& ws, TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions CommentDescriptions();

}  // namespace trell
