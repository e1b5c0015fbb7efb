#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/ports_analog/comparator_statements.h"

namespace trell::gui {
struct DialogDescriptions;

// Picture1: draws the mode diagram's display list on black.
class ComparatorDiagramView : public QWidget {
    Q_OBJECT
public:
    ComparatorDiagramView(const ComparatorConfigForm& form, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {360, 260}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const ComparatorConfigForm& form_;
};

// frmComparator_Config.
class ComparatorConfigDialog : public FormDialog<ComparatorConfigForm> {
    Q_OBJECT
public:
    ComparatorConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    void showForm();
    template <class F> void handle(F f);

    std::array<QRadioButton*, 8> mode{};
    QRadioButton *c1_inverted, *c1_non_inverted, *c2_inverted, *c2_non_inverted, *cis_switch1, *cis_switch2;
    QCheckBox* chkInt;
    QGroupBox* Frame5;
    std::array<QRadioButton*, 16> level{};
    QLineEdit* vdd_box;
    QRadioButton *Vref_high, *Vref_low;
    QLabel *high_bottom, *high_top, *low_bottom, *low_top, *vref_label;
    ComparatorDiagramView* Picture1;
    bool showing_ = false;
};

// frmComparator_Read.
class ComparatorReadDialog : public FormDialog<ComparatorReadForm> {
    Q_OBJECT
public:
    ComparatorReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    QComboBox* Combo1;
};

DialogDescriptions ComparatorDialogs();

}  // namespace trell::gui
