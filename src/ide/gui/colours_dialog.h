#pragma once
#include <QDialog>
#include <functional>

#include "ide/colours_form.h"

class QGridLayout;
class QGroupBox;
class QPushButton;

namespace trell {
struct Workspace;
}

namespace trell::gui {

// frmColours: "Change Colours and Fonts". Every change goes to the workspace
// at once and the main window is redrawn through `applied`; OK keeps the
// changes, Cancel (and Esc) brings back what was in force at opening, the
// close box keeps them as OK does.
class ColoursDialog : public QDialog {
    Q_OBJECT
public:
    ColoursDialog(Workspace& ws, std::function<void()> applied, QWidget* parent = nullptr);
    const ColoursForm& form() const { return form_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDefault_click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void addColourRow(QGroupBox* frame, QGridLayout* grid, int row, const QString& label, const QString& prefix,
                      ColourRow target);
    void addFontRow(QGroupBox* frame, QGridLayout* grid, int row, const char* name, bool basic);
    void palette(ColourRow row);
    void chooseFont(bool basic);
    void changed();

    Workspace& ws_;
    std::function<void()> applied_;
    ColoursForm form_;
};

}  // namespace trell::gui
