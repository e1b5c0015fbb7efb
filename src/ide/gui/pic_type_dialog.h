#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "core/workspace.h"
#include "ide/pic_type_form.h"

namespace trell::gui {

// frmPic: a view over PicTypeForm. Every choice in the list selects the
// device at once (deviceChosen tells the main window to follow it); OK keeps
// it, Cancel (Esc, the close box) returns to the device and clock of the
// opening. F1 opens the "Change PIC type" help topic.
class PicTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PicTypeDialog(Workspace& ws, QWidget* parent = nullptr);

    // What the Options menu does: the current device again, then the dialog.
    // `followDevice` runs after every choice, OK and Cancel, so the windows
    // behind the dialog show the device chosen while it is still open.
    static int run(Workspace& ws, QWidget* parent, const std::function<void()>& followDevice = {});

    const PicTypeForm& form() const { return form_; }

signals:
    void deviceChosen();

protected:
    // Every way out but OK (Cancel, Esc, the close box, Alt+F4) is Cancel.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showLines();
    void onChoice(int index);
    void onOk();

    Workspace& ws_;
    PicTypeForm form_;
    bool ended_ = false;  // OK or Cancel has run
    QLabel* Label1;
    QComboBox* cmbPic;
    std::array<QLabel*, 11> lines_{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

}  // namespace trell::gui
