#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"

namespace trell {
struct Workspace;

// The source options of frmLCD_Print.
enum class PrintSource { Text, Var, ChrNum, ChrVar };

struct PrintForm : StatementForm {
    PrintSource source = PrintSource::Text;
    std::string txtText;             // between the quotes
    std::string txtChrNum;
    // The lists, sorted for display; -1 for no choice.
    std::vector<std::string> varItems, chrVarItems, xItems, yItems;
    int cmbVar = -1, cmbChrVar = -1, cmbXvar = -1, cmbYvar = -1;
    std::vector<std::string> realNames;  // the cmbVar items that are REALs
    bool digitsEnabled = false;          // cmbLeft and cmbRight
    int cmbLeft = -1, cmbRight = -1;     // "0".."7", -1 for no choice
    bool printAt = false;                // chkPrintAt
    bool xVar = false, yVar = false;     // the variable option of X, Y chosen
    std::string txtXnum = "0", txtYnum = "0";

    // An operand text the loader could not read: kept as it came, and the
    // line is recorded with it and marked, with this fault, until the person
    // chooses anew in the dialog.
    std::string unread;
    std::string unreadFault;

    std::string chosenVar() const;
    bool chosenIsReal() const;
    // cmbVar_Click on the item at index.
    void chooseVar(int index);
    // lblFormat, the preview of the REAL format.
    std::string preview() const;

    // The operand text from the controls, whole, and the first fault it has ("" when none).
    std::string paramText() const;
    std::string paramMessage() const;
};

// Fills the lists as the dialog does when it is created.
std::unique_ptr<PrintForm> NewPrintForm(const Workspace& ws);

class PrintStatement : public FormStatement<PrintForm> {
public:
    std::string kind() const override { return "Print"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, PrintForm& form, std::string_view operands) const override;
    // Refuses a text with control characters before anything is recorded or typed.
    void ok(Workspace& ws, PrintForm& form) const override;
    LineRecord record(const Workspace& ws, const PrintForm& form) const override;
    void generate(Workspace& ws, PrintForm& form) const override;
};

}  // namespace trell
