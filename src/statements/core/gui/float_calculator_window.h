#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "core/workspace.h"
#include "statements/core/float_calculator.h"

namespace trell::gui {

// frmFloat_Calc: the conversion calculator, a modeless tool window over
// FloatCalculator. It reads and changes nothing of the program.
class FloatCalculatorWindow : public QDialog {
    Q_OBJECT
public:
    FloatCalculatorWindow(Workspace& ws, QWidget* parent);
    // Opens the window, or brings the open one to the front.
    static FloatCalculatorWindow* open(Workspace& ws, QWidget* parent);

    QLineEdit* decBox() const { return dec_box; }
    QLineEdit* floatBox() const { return float_box; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void convert(void (FloatCalculator::*conversion)());
    Workspace& ws_;
    FloatCalculator model_;
    QLineEdit* dec_box;
    QLineEdit* float_box;
    QPushButton* dec2f;
    QPushButton* f2dec;
    QPushButton* cmdExit;
};

}  // namespace trell::gui
