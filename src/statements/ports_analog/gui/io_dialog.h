#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/ports_analog/io_statements.h"

namespace trell::gui {

// frmSetPort, frmPortOut, frmPinHigh, frmPinLow, frmPortRd and frmPinRd: a
// view over IOForm. Each click goes to the form's handler; the controls are
// then shown as the form has them.
class IODialog : public FormDialog<IOForm> {
    Q_OBJECT
public:
    IODialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;
    void clearControls() override;

private:
    void showForm();
    // Runs a form handler unless the controls are being set from the form.
    template <class F> void handle(F f);

    QLabel* Label1;
    QLineEdit* txt1;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 5> OptPort{};
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, 8> CheckPin{};
    std::array<QLabel*, 8> lblInOut{};
    std::array<QRadioButton*, 8> OptBit{};
    QLabel* Label9 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel *Label6, *Label5, *Label4, *Label2, *Label3, *Label10 = nullptr;
    bool showing_ = false;
};

}  // namespace trell::gui
