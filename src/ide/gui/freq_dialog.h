#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/workspace.h"
#include "ide/freq_form.h"

namespace trell::gui {

// frmFreq: a view over FreqForm. OK stores the oscillator type and, when it
// passes, the frequency, and closes in every case; Cancel (Esc) and the close
// box change nothing. F1 opens the "Change frequency" help topic.
class FreqDialog : public QDialog {
    Q_OBJECT
public:
    FreqDialog(Workspace& ws, FreqForm form, QWidget* parent = nullptr);

    // What the Options menu does: nothing while an inserted line is pending,
    // otherwise the dialog with the clock in its box. Returns whether it showed.
    static bool run(Workspace& ws, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onOk();
    void onCancel();

    Workspace& ws_;
    FreqForm form_;
    QLabel* Label3;
    QLineEdit* txt1;
    QLabel* Label2;
    QLabel* Label1;
    QGroupBox* Frame1;
    QRadioButton* OptCrystal;
    QRadioButton* optRC;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

}  // namespace trell::gui
