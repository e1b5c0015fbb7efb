// The FLOAT dialog as a view over its form, and the conversion calculator
// window opened from the Tools menu.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/gui/regional_sign.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "statements/core/gui/float_calculator_window.h"
#include "support/declare_variables.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

namespace {
// The widths, in pixels, of the empty columns between drawn glyphs, left to right.
QList<int> BlankRuns(const QImage& img) {
    const QRgb ground = img.pixel(0, 0);
    QList<int> runs;
    int run = -1;  // -1 until the first ink
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y) ink = img.pixel(x, y) != ground;
        if (ink) {
            if (run > 0) runs << run;
            run = 0;
        } else if (run >= 0) {
            ++run;
        }
    }
    return runs;
}
}  // namespace

class FloatWindowsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        explicit Session(const char* operands = nullptr) {
            ws.CodePages = 4;
            testing::DeclareReal(ws, "X");
            testing::DeclareReal(ws, "Y");
            testing::DeclareVariable(ws, "N", "SBYTE");
            ws.RegionalDecimalSign = '.';
            open("Float", operands);
        }
    };

private slots:
    // The desktop's decimal sign is the locale's.
    void localeGivesTheDecimalSign() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(LocaleDecimalSign(), ',');
        QLocale::setDefault(QLocale::c());
        QCOMPARE(LocaleDecimalSign(), '.');
    }

    // The expression reads as the line will be recorded: one blank after
    // the "=", drawn as wide as one blank in the labels' own font.
    void expressionShowsOneBlankAfterTheEqualsSign() {
        Session s;
        s.choose("cmbRes", "X");
        s.choose("cmbOP1", "X");
        s.click("cmdAdd");
        s.choose("cmbOP2", "Y");
        QCOMPARE(s.label("lblRes") + s.label("lblIzraz"), QString("X = X + Y"));
        QApplication::processEvents();
        // The two labels drawn side by side in the dialog, against the whole
        // text drawn by one label in the same font: the blanks between the
        // glyphs must be as wide.
        auto* res = s.child<QLabel>("lblRes");
        auto* expr = s.child<QLabel>("lblIzraz");
        const QRect row = res->geometry().united(expr->geometry());
        QLabel whole("X = X + Y");
        whole.setFont(res->font());
        whole.setPalette(res->palette());
        whole.adjustSize();
        const QList<int> shown = BlankRuns(s.dialog->grab(row).toImage());
        const QList<int> expected = BlankRuns(whole.grab().toImage());
        QCOMPARE(shown.size(), expected.size());
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(std::abs(shown[i] - expected[i]) <= 1,
                     qPrintable(QStringLiteral("blank %1: %2 pixels, one label draws %3").arg(i).arg(shown[i]).arg(expected[i])));
    }

    void buildsAnOperationFromClicksAndKeys() {
        Session s;
        QCOMPARE(s.dialog->objectName(), QString("frmFloat"));
        QCOMPARE(s.dialog->windowTitle(), QString("Float"));
        QCOMPARE(s.child<QComboBox>("cmbRes")->count(), 3);
        QVERIFY(s.child<QRadioButton>("optVar1")->isChecked());
        QVERIFY(!s.child<QLineEdit>("txtNumOP1")->isEnabled());
        s.choose("cmbRes", "X");
        QCOMPARE(s.label("lblRes"), QString("X = "));
        s.choose("cmbOP1", "Y");
        s.click("cmdMul");
        s.click("optNum2");
        QVERIFY(s.child<QLineEdit>("txtNumOP2")->isEnabled());
        QVERIFY(!s.child<QComboBox>("cmbOP2")->isEnabled());
        QTest::keyClicks(s.child<QLineEdit>("txtNumOP2"), "2.5");
        QCOMPARE(s.label("lblIzraz"), QString("Y * 2.5"));
        QTest::mouseClick(s.dialog->okButton(), Qt::LeftButton);
        QCOMPARE(s.line(1), QString("     Float X = Y * 2.5"));
        QCOMPARE(s.row(9), QString("MOVLW  0X80"));
        QVERIFY(s.ui.messages.empty());
    }

    void assignmentOnlyHidesOperand2AndTheOperators() {
        Session s;
        s.choose("cmbRes", "X");
        s.choose("cmbOP1", "N");
        s.click("chkSamoDodela");
        QVERIFY(!s.child<QGroupBox>("FrameOp2")->isVisible());
        QVERIFY(!s.child<QWidget>("FrameOper")->isVisible());
        QCOMPARE(s.label("lblIzraz"), QString("N "));
        s.click("chkSamoDodela");
        QVERIFY(s.child<QGroupBox>("FrameOp2")->isVisible());
        QCOMPARE(s.label("lblIzraz"), QString("N  "));
    }

    void editLineShowsTheReadBackLine() {
        Session s("X=-2.5-Y");
        QVERIFY(s.child<QRadioButton>("optNum1")->isChecked());
        QCOMPARE(s.child<QLineEdit>("txtNumOP1")->text(), QString("-2.5"));
        QCOMPARE(s.child<QComboBox>("cmbOP2")->currentText(), QString("Y"));
        QCOMPARE(s.child<QComboBox>("cmbRes")->currentText(), QString("X"));
        QCOMPARE(s.label("lblIzraz"), QString("-2.5 - Y"));
    }

    void calculatorConvertsBothWaysAndStartsEmpty() {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        QPointer<FloatCalculatorWindow> w = FloatCalculatorWindow::open(ws, nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Conversion Calculator"));
        QCOMPARE(FloatCalculatorWindow::open(ws, nullptr), w.data());  // one window, brought to the front
        QTest::keyClicks(w->decBox(), QLocale().decimalPoint() == "," ? "-0,1" : "-0.1");
        QTest::keyClick(w->decBox(), Qt::Key_Return);  // Enter presses "decimal -> float"
        QCOMPARE(w->floatBox()->text(), QString("7B CC CC CC"));
        w->floatBox()->setText("82 20 00 00");
        w->findChild<QPushButton*>("f2dec")->click();
        QCOMPARE(w->decBox()->text(), QString("10"));
        w->decBox()->setText("7E38");
        w->findChild<QPushButton*>("dec2f")->click();
        QCOMPARE(w->floatBox()->text(), QString("Out of range"));
        QTest::keyClick(w.data(), Qt::Key_F1);
        QCOMPARE(ui.helpKeys, std::vector<std::string>{"Calculator"});
        ws.EditLineMode = true;
        QTest::keyClick(w.data(), Qt::Key_Escape);  // Esc presses Exit
        QTRY_VERIFY(w.isNull());
        QVERIFY(!ws.EditLineMode);
        w = FloatCalculatorWindow::open(ws, nullptr);
        QVERIFY(w->decBox()->text().isEmpty());
        QVERIFY(w->floatBox()->text().isEmpty());
        w->findChild<QPushButton*>("cmdExit")->click();
        QTRY_VERIFY(w.isNull());
    }

    void toolsMenuOpensTheCalculator() {
        testing::StartedWindow started;
        auto* item = started.window->findChild<QAction*>("mnuFloatConv");
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
        auto* calc = started.window->findChild<FloatCalculatorWindow*>("frmFloat_Calc");
        QVERIFY(calc);
        QVERIFY(calc->isVisible());
        QVERIFY(!calc->isModal());
        calc->close();
    }
};

TRELL_GUI_TEST_MAIN(FloatWindowsTest)
#include "float_windows_test.moc"
