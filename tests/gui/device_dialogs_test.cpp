// frmPic and frmFreq: the views show their models, forward choices, and map
// OK, Cancel, Esc, the close box and F1 as the dialogs do.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "core/device_database.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/gui/freq_dialog.h"
#include "ide/gui/pic_type_dialog.h"
#include "gui_support.h"
#include "gui_test_main.h"

using namespace trell;

class DeviceDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void picDialogShowsTheDevice() {
        Workspace ws = MakeWorkspace();
        NewProgram(ws);
        gui::PicTypeDialog d(ws);
        QCOMPARE(d.objectName(), QString("frmPic"));
        QCOMPARE(d.windowTitle(), QString("PIC Type"));
        auto* list = d.findChild<QComboBox*>("cmbPic");
        QCOMPARE(list->count(), static_cast<int>(DeviceTable().size()));
        QCOMPARE(list->currentText(), QString("16F877"));
        QCOMPARE(d.findChild<QLabel*>("lblPort")->text(), QString("Port [bits]    : A6B8C8D8E3"));
        QCOMPARE(d.findChild<QLabel*>("lblTimer")->text(), QString("TIMER          : Timer0, Timer1, Timer2"));
        QVERIFY(d.findChild<QPushButton*>("cmdOK")->isDefault());
    }

    void picChoiceTakesEffectAndOkKeepsIt() {
        Workspace ws = MakeWorkspace();
        NewProgram(ws);
        gui::PicTypeDialog d(ws);
        QSignalSpy chosen(&d, &gui::PicTypeDialog::deviceChosen);
        auto* list = d.findChild<QComboBox*>("cmbPic");
        list->setFocus();
        list->setCurrentIndex(2);
        emit list->activated(2);
        QCOMPARE(QString::fromStdString(ws.PicType), QString("16F628"));
        QCOMPARE(d.findChild<QLabel*>("lblComparator")->text(), QString("Comparator     : 2"));
        QCOMPARE(chosen.count(), 1);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(ws.PicType), QString("16F628"));
    }

    void picEscAndCloseBoxReturnToTheOpeningDevice() {
        Workspace ws = MakeWorkspace();
        NewProgram(ws);
        ws.ClockMHz = 4.0f;
        {
            gui::PicTypeDialog d(ws);
            emit d.findChild<QComboBox*>("cmbPic")->activated(8);  // 16F84
            QCOMPARE(QString::fromStdString(ws.PicType), QString("16F84"));
            QTest::keyClick(&d, Qt::Key_Escape);
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(QString::fromStdString(ws.PicType), QString("16F877"));
            QCOMPARE(ws.ClockMHz, 4.0f);  // the clock of the opening
        }
        {
            gui::PicTypeDialog d(ws);
            d.show();
            emit d.findChild<QComboBox*>("cmbPic")->activated(8);
            testing::PressCloseBox(&d);
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(QString::fromStdString(ws.PicType), QString("16F877"));
            QCOMPARE(ws.ClockMHz, 4.0f);
        }
    }

    void picF1OpensItsHelp() {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        gui::PicTypeDialog d(ws);
        QTest::keyClick(d.findChild<QComboBox*>("cmbPic"), Qt::Key_F1);
        QCOMPARE(ui.helpKeys, std::vector<std::string>{"Change PIC type"});
    }

    void freqDialogOkStoresOrRefuses() {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        ws.ClockMHz = 4.0f;
        {
            gui::FreqDialog d(ws, FreqFormForMenu(ws));
            QCOMPARE(d.objectName(), QString("frmFreq"));
            QCOMPARE(d.windowTitle(), QString("Frequency"));
            QCOMPARE(d.findChild<QLabel*>("Label1")->text(), QString("Maximum frequency for PIC16F877 is: 20 MHz"));
            auto* box = d.findChild<QLineEdit*>("txt1");
            QCOMPARE(box->text(), QString("4"));
            QCOMPARE(box->cursorPosition(), 1);
            QVERIFY(d.findChild<QRadioButton*>("OptCrystal")->isChecked());
            box->setText("3,6864");
            d.findChild<QRadioButton*>("optRC")->setChecked(true);
            QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QCOMPARE(ws.ClockMHz, 3.6864f);
            QVERIFY(ws.RCOscillator);
        }
        {
            gui::FreqDialog d(ws, FreqFormForMenu(ws));
            QVERIFY(d.findChild<QRadioButton*>("optRC")->isChecked());
            d.findChild<QLineEdit*>("txt1")->setText("0");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));  // closes in every case
            QCOMPARE(ws.ClockMHz, 3.6864f);
            QCOMPARE(ui.messages.size(), size_t(1));
            QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("Number out of range."));
        }
    }

    void freqCancelAndF1() {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        gui::FreqDialog d(ws, FreqFormForMenu(ws));
        d.findChild<QLineEdit*>("txt1")->setText("5");
        QTest::keyClick(d.findChild<QLineEdit*>("txt1"), Qt::Key_F1);
        QCOMPARE(ui.helpKeys, std::vector<std::string>{"Change frequency"});
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(ws.ClockMHz, 20.0f);
        ws.InsertLineMode = true;
        QVERIFY(!gui::FreqDialog::run(ws, nullptr));
    }
};

TRELL_GUI_TEST_MAIN(DeviceDialogsTest)
#include "device_dialogs_test.moc"
