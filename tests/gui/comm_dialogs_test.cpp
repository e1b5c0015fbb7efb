// The USART and SPI dialogs as views over their forms.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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

class CommDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        // Opens the kind's dialog, the form first filled from operands when
        // given (Edit Line).
        Session(const char* kind, const char* operands = nullptr, float clock = 20) {
            ws.ClockMHz = clock;
            testing::DeclareVariable(ws, "count", "BYTE");
            testing::DeclareVariable(ws, "cnt", "WORD");
            open(kind, operands);
        }
    };

private slots:
    void usartConfigReadoutsFollowTheBaudChoice() {
        Session s("USART_Config", nullptr, 4);
        QCOMPARE(s.dialog->objectName(), QString("frmUS_Config"));
        QCOMPARE(s.dialog->windowTitle(), QString("USART_Config"));
        QVERIFY(s.checked("OptTX"));
        QVERIFY(s.checked("Int_Check"));
        QVERIFY(s.checked("B576"));
        QVERIFY(!s.child<QGroupBox>("Frame2")->isVisible());
        QCOMPARE(s.child<QLineEdit>("Label6")->text(), QString("4 MHz"));
        QCOMPARE(s.child<QLineEdit>("LabErr")->text(), QString("8.51 %"));
        s.click("B96");
        QCOMPARE(s.child<QLineEdit>("LabErr")->text(), QString("0.16 %"));
        s.click("B1250");
        QCOMPARE(s.child<QLineEdit>("LabErr")->text(), QString("Out of bounds."));
        s.click("B96");
        s.click("OptRX");
        s.click("Int_Check");
        s.ok();
        QCOMPARE(s.line(1), QString("     USART_Config RX, 8, 9.6, 0"));
        QCOMPARE(s.row(1), QString("MOVLW  25"));
        QCOMPARE(s.row(3), QString("BSF    TXSTA, BRGH"));
    }

    void usartConfigEditKeepsNineBits() {
        Session s("USART_Config", "RX, 9, 0.3, 1", 4);
        QVERIFY(s.checked("OptRX"));
        QVERIFY(s.checked("B300"));
        QVERIFY(s.checked("Opt_9"));
        QCOMPARE(s.child<QLineEdit>("LabErr")->text(), QString("0.16 %"));
        s.ok();
        QCOMPARE(s.line(1), QString("     USART_Config RX, 9, 0.3, 1"));
    }

    void receiveListsEveryByte() {
        Session s("Receive");
        QCOMPARE(s.dialog->objectName(), QString("frmUS_Receive"));
        QCOMPARE(s.dialog->windowTitle(), QString("RX_Store"));
        QCOMPARE(s.child<QLabel>("Label18")->text(), QString("Store received value into 8-bit variable"));
        auto* combo = s.child<QComboBox>("Combo1");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QString("cnt_H"));
        QCOMPARE(combo->currentIndex(), -1);
        combo->setCurrentIndex(2);
        s.ok();
        QCOMPARE(s.line(1), QString("     RX_Store count"));
        QCOMPARE(s.row(2), QString("MOVWF  COUNT"));
    }

    void errChkCaptionsAndHelp() {
        Session s("RX_err_chk", "CNT_L");
        QCOMPARE(s.dialog->objectName(), QString("frmUS_ErrChk"));
        QCOMPARE(s.dialog->windowTitle(), QString("USART_err_chk"));
        QCOMPARE(s.child<QComboBox>("Combo1")->currentText(), QString("cnt_L"));
        QTest::keyClick(s.dialog.get(), Qt::Key_F1);
        QCOMPARE(s.ui.helpKeys, std::vector<std::string>{"RX_err_check"});
        Session t("SPI_err_chk");
        QCOMPARE(t.dialog->objectName(), QString("frmSPI_ErrChk"));
        QCOMPARE(t.child<QLabel>("Label1")->text(), QString("SPI_err_chk"));
    }

    void transmitNumberOrVariable() {
        Session s("Transmit");
        QCOMPARE(s.dialog->objectName(), QString("frmUS_Transmit"));
        QVERIFY(s.checked("optNum"));
        QVERIFY(s.enabled("txtNum"));
        QVERIFY(!s.enabled("Combo1"));
        s.click("optVar");
        QVERIFY(!s.enabled("txtNum"));
        QVERIFY(s.enabled("Combo1"));
        s.child<QComboBox>("Combo1")->setCurrentIndex(2);
        s.ok();
        QCOMPARE(s.line(1), QString("     TX_Load count"));
        QCOMPARE(s.row(1), QString("MOVF   COUNT, W"));

        Session t("SPI_Send", "$ff");
        QCOMPARE(t.dialog->objectName(), QString("frmSPI_Send"));
        QCOMPARE(t.child<QLineEdit>("txtNum")->text(), QString("$ff"));
        t.ok();
        QCOMPARE(t.row(1), QString("MOVLW  0XFF"));
        QCOMPARE(t.row(2), QString("MOVWF  SSPBUF"));
    }

    void spiConfigInterlocks() {
        Session s("SPI_Config");
        QCOMPARE(s.dialog->objectName(), QString("frmSPI_Config"));
        QVERIFY(s.checked("master_option"));
        QVERIFY(s.checked("fosc4_option"));
        QVERIFY(s.checked("SS_disabled_option"));
        QVERIFY(!s.enabled("SS_disabled_option"));
        QVERIFY(!s.enabled("SS_enabled_option"));
        s.click("fosc64_option");
        s.click("end_sample_option");
        s.click("falling_edge_option");
        s.click("slave_option");
        QVERIFY(s.checked("mid_sample_option"));
        QVERIFY(!s.enabled("end_sample_option"));
        QVERIFY(!s.enabled("fosc64_option"));
        QVERIFY(s.checked("fosc64_option"));
        QVERIFY(s.checked("SS_enabled_option"));
        s.click("SS_disabled_option");  // refused: this slave needs SS
        QVERIFY(s.checked("SS_enabled_option"));
        s.ok();
        QCOMPARE(s.line(1), QString("     SPI_Config 1, 64, 0, 0, 1, 1"));
        QCOMPARE(s.row(6), QString("MOVLW  4"));
    }
};

TRELL_GUI_TEST_MAIN(CommDialogsTest)
#include "comm_dialogs_test.moc"
