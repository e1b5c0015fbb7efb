// The port and pin dialogs as views over their forms: the device's ports and
// pins, the pin boxes and the variable list writing the text box, Clear, and
// Edit Line's selections.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "gui_test_main.h"
#include "support/declare_variables.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class IODialogsTest : public QObject {
    Q_OBJECT

    // The kind's form on the device; show() opens its dialog, edit() the
    // dialog of a recorded line.
    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic = "16F877") {
            setPic(pic);
            testing::DeclareVariable(ws, "Flag", "BYTE");
            start(kind);
        }
    };

private slots:
    void setPortBoxesWriteThePattern() {
        Session s("SetPort");
        s.show();
        QCOMPARE(s.dialog->objectName(), QString("frmSetPort"));
        QCOMPARE(s.dialog->windowTitle(), QString("Set Port"));
        QCOMPARE(s.child<QLabel>("Label2")->text(), QString("Port={A,B,C,D,E}"));
        QCOMPARE(s.child<QLabel>("Label4")->text(), QString("SetPort  Port,Pin"));
        QVERIFY(s.shown("OptPort5"));
        s.click("OptPort1");
        QCOMPARE(s.text("txt1"), QString("A, %111111"));
        QVERIFY(!s.shown("CheckPin7"));
        QVERIFY(!s.shown("lblInOut7"));
        s.click("CheckPin1");
        QCOMPARE(s.child<QLabel>("lblInOut1")->text(), QString("Output"));
        QCOMPARE(s.text("txt1"), QString("A, %111110"));
        QTest::mouseClick(s.dialog->okButton(), Qt::LeftButton);
        QCOMPARE(s.ws.LineCount, 1);
        QCOMPARE(s.line(1), QString("     SetPort A , %111110"));
        QCOMPARE(s.row(2), QString("MOVWF  TRISA"));
    }

    void pinRdOffersTheDevicesPortsAndVariables() {
        Session s("PinRd", "16F84");
        s.show();
        QCOMPARE(s.dialog->windowTitle(), QString("Pin Read"));
        QCOMPARE(s.child<QLabel>("Label10")->text(), QString("Variable=variable"));
        QVERIFY(s.shown("OptPort2"));
        QVERIFY(!s.shown("OptPort3"));
        s.click("OptPort2");
        s.click("OptBit8");
        auto* combo = s.child<QComboBox>("Combo1");
        QCOMPARE(combo->count(), 1);
        emit combo->activated(0);
        QCOMPARE(s.text("txt1"), QString("B, 7, Flag"));
        // Typed text is what OK reads.
        s.child<QLineEdit>("txt1")->setText("B,6,Flag");
        QTest::mouseClick(s.dialog->okButton(), Qt::LeftButton);
        QCOMPARE(s.line(1), QString("     PinRd B , 6 , Flag"));
        QCOMPARE(s.row(2), QString("BTFSS  PORTB, 6"));
    }

    void clearEmptiesTheBox() {
        Session s("PortRd");
        s.show();
        s.click("OptPort2");
        QCOMPARE(s.text("txt1"), QString("B, "));
        QTest::mouseClick(s.child<QPushButton>("cmdClear"), Qt::LeftButton);
        QCOMPARE(s.text("txt1"), QString());
        QVERIFY(!s.child<QRadioButton>("OptPort2")->isChecked());
    }

    void editLineSelectsAHiddenPin() {
        Session s("PinHigh");
        auto form = s.statement->newForm(s.ws);
        s.statement->load(s.ws, *form, "A,7");
        s.statement->ok(s.ws, *form);
        s.edit(s.ws.LineCount);
        QCOMPARE(s.text("txt1"), QString("A,7"));
        QVERIFY(s.child<QRadioButton>("OptPort1")->isChecked());
        QVERIFY(s.child<QRadioButton>("OptBit8")->isChecked());
        QVERIFY(!s.shown("OptBit8"));
        QTest::keyClick(s.dialog.get(), Qt::Key_F1);
        QCOMPARE(s.ui.helpKeys, std::vector<std::string>{"Pin High"});
        QTest::mouseClick(s.dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!s.ws.EditLineMode);
    }
};

TRELL_GUI_TEST_MAIN(IODialogsTest)
#include "io_dialogs_test.moc"
