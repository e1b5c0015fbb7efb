#pragma once
#include <string>
#include <string_view>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// The path an INCLUDE line stores: a name with neither "\" nor "/" is a file
// in the program folder; any other path stays as typed.
std::string CompleteIncludePath(const Workspace& ws, const std::string& text);
// The path to open for a stored include path: "\" is read as "/", so that
// projects written on other systems still find their files, and error marks
// after the name are not part of it.
std::string IncludeFilePath(const std::string& stored);

// frmInclude: records the line and its comment row; during Compile && Check
// also compiles the file's statements under the line.
class IncludeStatement : public FormStatement<TextForm> {
public:
    std::string kind() const override { return "Include"; }
    void load(const Workspace& ws, TextForm& form, std::string_view operands) const override;
    void ok(Workspace& ws, TextForm& form) const override;
    std::string editorText(const Workspace& ws, const TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions IncludeDescriptions();

}  // namespace trell
