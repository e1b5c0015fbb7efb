#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/ports_analog/adc_statements.h"

namespace trell::gui {
struct DialogDescriptions;

// frmADC: ADC_Config's options beside the device's port configuration table.
class ADCConfigDialog : public FormDialog<ADCConfigForm> {
    Q_OBJECT
public:
    ADCConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    void showForm();
    // Runs a handler for a change by the person, then shows the form.
    template <class F> void handle(F f);

    QLabel* Label4;
    std::array<QRadioButton*, 8> channel{};
    QRadioButton *power_on, *power_off, *right_just, *left_just, *interrupt_opt, *polling_opt;
    QGroupBox* resultFrame;
    std::array<QRadioButton*, 16> port_config{};  // index = PCFG value; 7 stays empty
    QTableView* MSFlexGrid1;
    QStandardItemModel* gridModel;
    bool showing_ = false;
};

// frmADCStore: the 16-bit variable that takes the result.
class ADCStoreDialog : public FormDialog<ADCStoreForm> {
    Q_OBJECT
public:
    ADCStoreDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    QComboBox* Combo1;
};

DialogDescriptions ADCDialogs();

}  // namespace trell::gui
