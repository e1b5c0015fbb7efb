#pragma once
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "core/variables.h"
#include "core/workspace.h"

namespace trell::gui {

// frmVar: the Variables dialog, a view over VariablesForm. OK runs the
// engine's VariablesOk with the five boxes; Cancel changes nothing; Clear
// empties the boxes; F1 opens the "Variables" help topic from any control.
class VariablesDialog : public QDialog {
    Q_OBJECT
public:
    // The boxes start as the form holds them (the Variables button passes
    // VariablesFormFromLists).
    VariablesDialog(Workspace& ws, VariablesForm form, QWidget* parent = nullptr);

    // Shows the dialog modally with the program's declaration lists.
    static int run(Workspace& ws, QWidget* parent);

    QPlainTextEdit* box(int n) const { return boxes_[static_cast<size_t>(n - 1)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onOk();
    void onClear();

    Workspace& ws_;
    VariablesForm form_;
    std::array<QPlainTextEdit*, 5> boxes_{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdClear;
};

}  // namespace trell::gui
