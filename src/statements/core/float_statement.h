#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// frmFloat: the result list, operand 1 and 2 (a variable list or a number box
// each, chosen by two options), the operator buttons and "Assigment only".
struct FloatForm : StatementForm {
    std::vector<std::string> items;  // the three lists hold the same items, sorted
    std::string cmbRes, cmbOP1, cmbOP2;  // the chosen items, "" for none
    bool optNum1 = false, optNum2 = false;  // false: the "Variable" option
    std::string txtNumOP1, txtNumOP2;
    bool chkSamoDodela = false;
    bool frameOp2Visible = true, frameOperVisible = true;
    std::string lblRes, lblIzraz, lblRegional;
    // "", "*", "/", "+", "-", or "EXPR" while "Assigment only" is ticked.
    std::string operation;
    char decimalSign = '.';

    // The handlers, with the labels following.
    void clickResult(const std::string& item);
    void clickOperand1(const std::string& item);
    void clickOperand2(const std::string& item);
    void chooseVariable1();
    void chooseNumber1();
    void chooseVariable2();
    void chooseNumber2();
    void typeNumber1(const std::string& text);
    void typeNumber2(const std::string& text);
    void clickOperator(const std::string& op);  // "+", "-", "*" (the "x" button) or "/"
    void tickAssignmentOnly(bool ticked);
    // ShowFloatExpression.
    void showExpression();
    // The number boxes read in the regional format: a number, or nothing.
    bool numberBoxValid(int operand) const;
};

// ParseFloatParams: fills the form from a statement's operand text.
void ParseFloatParams(FloatForm& form, std::string_view operands);

class FloatStatement : public FormStatement<FloatForm> {
public:
    std::string kind() const override { return "Float"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, FloatForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const FloatForm& form) const override;
    void generate(Workspace& ws, FloatForm& form) const override;
};

inline constexpr const char* kFloatNumberOutOfRange = "Number out of range.";
inline constexpr const char* kFloatExpressionError = "Error in Float expression";
inline constexpr const char* kFloatOperand1Error = "Error in Float expression (Operand1)";
inline constexpr const char* kFloatOperand2Error = "Error in Float expression (Operand2)";
inline constexpr const char* kFloatOperatorError = "Error in Float expression (Operator)";
inline constexpr const char* kFloatResultError = "Error in Float expression (Result)";
inline constexpr const char* kIllegalFloatOperation = "Illegal Float operation";

// The statements of this file, described for the registry.
StatementDescriptions FloatDescriptions();

}  // namespace trell
