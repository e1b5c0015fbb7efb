// The Interrupt_Ext and Interrupt_PortB dialogs as views over their forms.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "compile/interrupt_statements.h"
#include "gui_test_main.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class InterruptDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        // Opens the kind's dialog as its menu item does, the form first
        // filled from operands when given (Edit Line, recogniser).
        explicit Session(const char* kind, const char* operands = nullptr) { open(kind, operands); }
    };

private slots:
    void extDesignState() {
        Session s("Interrupt_Ext");
        QCOMPARE(s.dialog->objectName(), QString("frmInterrupt_Ext"));
        QCOMPARE(s.dialog->windowTitle(), QString("Interrupt_Ext"));
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("External Interrupt"));
        QCOMPARE(s.child<QGroupBox>("Frame1")->title(), QString("INT on pin RB0"));
        QVERIFY(s.checked("enable_option"));
        QVERIFY(!s.checked("disable_option"));
        QVERIFY(s.checked("rising_option"));
        QVERIFY(!s.checked("falling_option"));
        QVERIFY(s.child<QGroupBox>("Frame1")->isEnabled());
        QVERIFY(s.dialog->okButton()->isDefault());
    }

    void extDisableKeepsFallingEdge() {
        Session s("Interrupt_Ext");
        s.click("falling_option");
        s.click("disable_option");
        QVERIFY(!s.child<QGroupBox>("Frame1")->isEnabled());
        QVERIFY(s.checked("falling_option"));
        QVERIFY(!s.checked("rising_option"));
        s.ok();
        QCOMPARE(s.ws.LineCount, 1);
        QCOMPARE(s.line(1), QString("     Interrupt_Ext 0, falling"));
        QCOMPARE(s.row(1), QString("BCF    OPTION_REG, INTEDG"));
        QCOMPARE(s.row(2), QString("BCF    INTCON, INTE"));
    }

    void extDisableAloneLeavesNoEdge() {
        Session s("Interrupt_Ext");
        s.click("disable_option");
        QVERIFY(!s.checked("rising_option"));
        QVERIFY(!s.checked("falling_option"));
        // Enable opens the frame again on the rising edge.
        s.click("enable_option");
        QVERIFY(s.child<QGroupBox>("Frame1")->isEnabled());
        QVERIFY(s.checked("rising_option"));
        s.click("disable_option");
        s.ok();
        QCOMPARE(QString::fromStdString(s.ws.ProgramLines[1].Op1), QString("0"));
    }

    void extShowsLoadedOperands() {
        Session s("Interrupt_Ext", "0");
        QVERIFY(s.checked("disable_option"));
        QVERIFY(!s.checked("rising_option"));
        QVERIFY(!s.checked("falling_option"));
        QVERIFY(!s.child<QGroupBox>("Frame1")->isEnabled());
        Session t("Interrupt_Ext", "1,FALLING");
        QVERIFY(t.checked("enable_option"));
        QVERIFY(t.checked("falling_option"));
    }

    void portBDialog() {
        Session s("Interrupt_PortB");
        QCOMPARE(s.dialog->objectName(), QString("frmInterrupt_PortB"));
        QCOMPARE(s.dialog->windowTitle(), QString("Interrupt_PortB"));
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Port B Change Interrupt"));
        QVERIFY(s.checked("enable_option"));
        QVERIFY(!s.checked("pu_check"));
        s.click("pu_check");
        s.click("disable_option");
        s.ok();
        QCOMPARE(s.line(1), QString("     Interrupt_PortB 0, 1"));
        QCOMPARE(s.row(1), QString("BCF    OPTION_REG, NOT_RBPU"));
        QCOMPARE(s.row(2), QString("BCF    INTCON, RBIE"));

        Session t("Interrupt_PortB", "0,1");
        QVERIFY(t.checked("disable_option"));
        QVERIFY(t.checked("pu_check"));
    }

    // A fault the loader held (Edit Line of an unreadable line) is reported
    // at OK; a choice made in the dialog replaces what could not be read.
    void heldFaultsGoWithAChoice() {
        Session s("Interrupt_Ext", "Left,falling");
        s.ok();
        QCOMPARE(QString::fromStdString(s.ui.messages.at(0).text),
                 QString("Interrupt state must be 1 (enable) or 0 (disable): Left"));
        QVERIFY(s.line(1).endsWith("<<< Error in Basic line."));
        Session t("Interrupt_Ext", "Left,falling");
        t.click("disable_option");
        t.ok();
        QVERIFY(t.ui.messages.empty());
        QCOMPARE(t.line(1), QString("     Interrupt_Ext 0, falling"));

        Session u("Interrupt_PortB", "256,1");
        u.ok();
        QCOMPARE(u.ui.messages.size(), size_t(1));
        Session v("Interrupt_PortB", "256,1");
        v.click("disable_option");
        v.ok();
        QVERIFY(v.ui.messages.empty());
        QCOMPARE(v.line(1), QString("     Interrupt_PortB 0, 1"));
    }

    void helpKeyAndCancel() {
        Session s("Interrupt_PortB", "1,1");
        QTest::keyClick(s.dialog.get(), Qt::Key_F1);
        QCOMPARE(s.ui.helpKeys, std::vector<std::string>{"Interrupt_PortB"});
        Session t("Interrupt_Ext");
        QTest::keyClick(t.dialog.get(), Qt::Key_F1);
        QCOMPARE(t.ui.helpKeys, std::vector<std::string>{"Interrupt_Ext"});
        // Cancel ends a pending Edit Line and records nothing.
        s.ws.EditLineMode = true;
        s.ws.ReplacePending = true;
        QTest::mouseClick(s.dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!s.ws.EditLineMode);
        QCOMPARE(s.ws.LineCount, 0);
        QCOMPARE(s.ws.AsmRowCount, 0);
    }
};

TRELL_GUI_TEST_MAIN(InterruptDialogsTest)
#include "interrupt_dialogs_test.moc"
