#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "core/gui/statement_dialog.h"
#include "statements/comm_display_memory/spi_statements.h"
#include "statements/comm_display_memory/usart_statements.h"

namespace trell::gui {

// frmUS_Config: a view over UsartConfigForm.
class UsartConfigDialog : public FormDialog<UsartConfigForm> {
    Q_OBJECT
public:
    UsartConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;
    void showEvent(QShowEvent* e) override;

private:
    void showReadouts();
    QRadioButton* OptTX;
    QRadioButton* OptRX;
    QCheckBox* Int_Check;
    QGroupBox* Frame4;
    QGroupBox* Frame2;
    QRadioButton* Opt_8;
    QRadioButton* Opt_9;
    std::vector<QRadioButton*> baudButtons_;
    QLineEdit* Label6;
    QLineEdit* LabErr;
};

// frmUS_Receive, frmUS_ErrChk, frmSPI_Receive, frmSPI_ErrChk: one 8-bit
// variable list.
class ByteVariableDialog : public FormDialog<ByteVariableForm> {
    Q_OBJECT
public:
    struct Shape {
        const char* objectName;
        const char* caption;
        const char* heading;
        const char* listLabel;
    };
    ByteVariableDialog(Workspace& ws, const Statement& statement, StatementForm& form, const Shape& shape,
                       QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QComboBox* Combo1;
};

// frmUS_Transmit and frmSPI_Send: a number or an 8-bit variable.
class ByteOperandDialog : public FormDialog<ByteOperandForm> {
    Q_OBJECT
public:
    ByteOperandDialog(Workspace& ws, const Statement& statement, StatementForm& form, const char* objectName,
                      const char* caption, const char* heading, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void showEnabling();
    QRadioButton* optNum;
    QRadioButton* optVar;
    QLineEdit* txtNum;
    QComboBox* Combo1;
};

// frmSPI_Config: a view over SpiConfigForm.
class SpiConfigDialog : public FormDialog<SpiConfigForm> {
    Q_OBJECT
public:
    SpiConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    void showForm();
    QRadioButton* option(QGroupBox* frame, const char* name, const char* caption, void (SpiConfigForm::*handler)());
    struct Binding {
        QRadioButton* button;
        SpiOption SpiConfigForm::*option;
    };
    std::vector<Binding> bindings_;
    bool showing_ = false;
};

// The USART and SPI dialogs, by statement kind.
DialogDescriptions CommDialogs();

}  // namespace trell::gui
