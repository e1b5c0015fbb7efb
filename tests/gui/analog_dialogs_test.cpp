// The A/D and comparator dialogs as views over their forms: the port
// configuration table, the options the device offers, the variable lists,
// the reference readout with the region's decimal sign, Edit Line and
// Cancel, and the mode diagram as it is painted (a few pixel probes).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "gui/gui_support.h"
#include "gui_test_main.h"
#include "support/declare_variables.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;
using trell::testing::Screenshot;

class AnalogDialogsTest : public QObject {
    Q_OBJECT

    // The kind's form on the device; show() opens its dialog, edit() the
    // dialog of a recorded line.
    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic = "16F877") {
            setPic(pic);
            testing::DeclareVariable(ws, "Level", "WORD");
            testing::DeclareVariable(ws, "flags", "BYTE");
            start(kind);
        }
        // Records a line without the dialog.
        void enter(const char* operands) {
            auto f = statement->newForm(ws);
            statement->load(ws, *f, operands);
            statement->ok(ws, *f);
        }
    };

    // Whether a pixel within one of the point holds the colour.
    static bool Near(const QImage& img, double x, double y, QColor colour) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint p(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                if (img.rect().contains(p) && img.pixelColor(p) == colour) return true;
            }
        return false;
    }

private slots:
    void adcConfigShowsTheTableOfTheDevice() {
        Session s("ADC_Config");
        s.show();
        QCOMPARE(s.dialog->objectName(), QString("frmADC"));
        QCOMPARE(s.dialog->windowTitle(), QString("ADC_Config"));
        QCOMPARE(s.label("Label4"), QString("16F877"));
        auto* grid = s.child<QTableView>("MSFlexGrid1");
        QCOMPARE(grid->model()->rowCount(), 16);
        QCOMPARE(grid->model()->columnCount(), 11);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("RA0 (AN0)"));
        QCOMPARE(grid->model()->index(0, 9).data().toString(), QString("Vref-"));
        QCOMPARE(grid->model()->index(0, 10).data().toString(), QString());
        QCOMPARE(grid->model()->index(15, 2).data().toString(), QString("Vref-"));
        QVERIFY(s.child<QRadioButton>("port_config_15"));
        QVERIFY(!s.child<QRadioButton>("port_config_7"));
        QVERIFY(s.checked("port_config_0") && s.checked("channel_0") && s.checked("power_on") &&
                s.checked("right_just") && s.checked("interrupt_opt"));
        QVERIFY(s.child<QWidget>("channel_7")->isVisible());
        Screenshot(s.dialog.get(), "adc-config");
        s.click("channel_5");
        s.click("port_config_14");
        s.click("polling_opt");
        s.click("left_just");
        s.ok();
        QCOMPARE(s.lastLine(), QString("     ADC_Config 5, 1, 0, 14, 0"));
    }

    void adcConfigOffersWhatTheConverterHas() {
        Session five("ADC_Config", "16F876");
        five.show();
        QCOMPARE(five.child<QTableView>("MSFlexGrid1")->model()->columnCount(), 7);
        QCOMPARE(five.child<QTableView>("MSFlexGrid1")->model()->index(0, 5).data().toString(), QString("Vref+"));
        QVERIFY(five.child<QWidget>("channel_4")->isVisible());
        QVERIFY(!five.child<QWidget>("channel_5")->isVisible());
        QVERIFY(!five.child<QWidget>("channel_7")->isVisible());

        Session eight("ADC_Config", "16F77");
        eight.show();
        QCOMPARE(eight.child<QTableView>("MSFlexGrid1")->model()->columnCount(), 11);
        QVERIFY(eight.child<QWidget>("channel_7")->isVisible());
        QVERIFY(eight.child<QRadioButton>("port_config_6"));
        QVERIFY(!eight.child<QRadioButton>("port_config_8"));
        QVERIFY(!eight.child<QWidget>("resultFrame")->isEnabled());
        QVERIFY(eight.checked("left_just"));

        Session none("ADC_Config", "16F628");
        none.show();
        QCOMPARE(none.child<QTableView>("MSFlexGrid1")->model()->columnCount(), 0);
        QVERIFY(none.child<QWidget>("channel_7")->isVisible());
    }

    // A faulty line reopened: the options as far as the loader got, nothing
    // reported; Cancel leaves the line and no error behind.
    void adcConfigEditLineOfAFaultyLine() {
        Session s("ADC_Config");
        s.enter("3,0,1,6,0");
        s.ws.ProgramLines[1].Op1 = "4, 1, 1, 7, 0";
        s.edit(s.ws.LineCount);
        QVERIFY(s.checked("channel_4"));
        QVERIFY(s.checked("power_on"));
        QVERIFY(s.checked("port_config_0"));
        QVERIFY(s.checked("interrupt_opt"));
        QVERIFY(s.ui.messages.empty());
        s.dialog->reject();
        QVERIFY(!s.ws.EditLineMode);
        QVERIFY(!s.ws.LineErrorFlag);
        QVERIFY(s.ui.messages.empty());
        QCOMPARE(s.lastLine(), QString("     ADC_Config 3, 0, 1, 6, 0"));

        // A choice in the dialog makes the line valid.
        s.edit(s.ws.LineCount);
        s.click("port_config_9");
        s.ok();
        QVERIFY(s.ui.messages.empty());
        QCOMPARE(s.lastLine(), QString("     ADC_Config 4, 1, 1, 9, 1"));
    }

    void adcStoreListsWordVariables() {
        Session s("ADC_Store");
        testing::DeclareVariable(s.ws, "Delta", "SWORD");
        s.form = s.statement->newForm(s.ws);
        s.show();
        QCOMPARE(s.dialog->objectName(), QString("frmADCStore"));
        auto* combo = s.child<QComboBox>("Combo1");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("Delta"));
        QCOMPARE(combo->itemText(1), QString("Level"));
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(!combo->isEditable());
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        s.ok();
        QCOMPARE(s.lastLine(), QString("     ADC_Store Level"));
        s.edit(s.ws.LineCount);
        QCOMPARE(s.child<QComboBox>("Combo1")->currentText(), QString("Level"));
        s.dialog->reject();
    }

    void comparatorConfigFollowsItsControls() {
        Session s("Comparator_Config", "16F628");
        s.show();
        QCOMPARE(s.dialog->objectName(), QString("frmComparator_Config"));
        QVERIFY(s.checked("mode1") && s.checked("c1_non_inverted") && s.checked("cis_switch1") &&
                s.checked("level9") && s.checked("Vref_high"));
        QVERIFY(!s.child<QGroupBox>("Frame5")->isEnabled());
        QCOMPARE(s.label("vref_label"), QString("2.5"));
        QCOMPARE(s.label("high_top"), QString("3.593"));
        s.click("mode4");
        QVERIFY(s.child<QGroupBox>("Frame5")->isEnabled());
        s.click("cis_switch2");
        s.click("c2_inverted");
        s.click("chkInt");
        s.click("level12");
        s.click("Vref_low");
        QCOMPARE(s.label("vref_label"), QString("2.291"));
        auto* vdd = s.child<QLineEdit>("vdd_box");
        vdd->selectAll();
        QTest::keyClicks(vdd, "4");
        QCOMPARE(s.label("vref_label"), QString("1.833"));
        vdd->selectAll();
        QTest::keyClicks(vdd, "5");
        QCOMPARE(vdd->text(), QString("5"));
        Screenshot(s.dialog.get(), "comparator-config");
        s.ok();
        QCOMPARE(s.lastLine(), QString("     Comparator_Config 4, 0, 1, 0, 1, 12, 5, 0"));
        QCOMPARE(s.row(1), QString("MOVLW  171"));
    }

    // A Vdd above 5 V stays in its box while the readout shows 5 V; OK
    // refuses it as typed.
    void comparatorVddOutsideTheRangeIsRefusedAtOk() {
        Session s("Comparator_Config", "16F628");
        s.show();
        s.click("mode4");
        auto* vdd = s.child<QLineEdit>("vdd_box");
        vdd->selectAll();
        QTest::keyClicks(vdd, "5.9");
        QCOMPARE(vdd->text(), QString("5.9"));
        QCOMPARE(s.label("vref_label"), QString("2.5"));
        QCOMPARE(s.label("high_top"), QString("3.593"));
        s.ok();
        QCOMPARE(s.lastLine(),
                 QString("     Comparator_Config 4, 0, 0, 1, 0, 9, 5.9, 1      <<< Error in Basic line."));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text), QString("Vdd must be 0 to 5 V: 5.9"));
        QCOMPARE(s.ws.AsmRowCount, 1);
    }

    void comparatorConfigInADecimalCommaRegion() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Session s("Comparator_Config", "16F628");
        s.enter("4,0,0,1,0,12,3.3,0");
        s.edit(s.ws.LineCount);
        auto* vdd = s.child<QLineEdit>("vdd_box");
        QCOMPARE(vdd->text(), QString("3,3"));
        QCOMPARE(s.label("vref_label"), QString("1,512"));
        vdd->selectAll();
        QTest::keyClicks(vdd, "4,5");
        QCOMPARE(s.label("high_bottom"), QString("1,125"));
        s.ok();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(s.lastLine(), QString("     Comparator_Config 4, 0, 0, 1, 0, 12, 4.5, 0"));
    }

    void comparatorDiagramIsPainted() {
        Session s("Comparator_Config", "16F628");
        s.show();
        QWidget* picture = s.child<QWidget>("Picture1");
        QVERIFY(picture);
        const QColor green(0, 255, 0), cyan(0, 255, 255), black(0, 0, 0);
        auto image = [&] { return picture->grab().toImage(); };
        const double W = picture->width(), H = picture->height();
        const double y11 = 0.2 * H + 0.333 * 0.2 * H, y21 = 0.6 * H + 0.333 * 0.2 * H;

        // "Reset": straight wires from the pins; no switch.
        QImage img = image();
        QVERIFY(Near(img, 0.25 * W, y11, green));
        QVERIFY(Near(img, 0.12 * W, y11, green));
        QVERIFY(Near(img, 0.75 * W, 0.3 * H, green));  // output 1
        QVERIFY(img.pixelColor(2, 2) == black);

        // "Four inputs multiplexed", "Top": the pin stubs erased, levers up.
        s.click("mode4");
        img = image();
        QVERIFY(Near(img, 0.25 * W, y11, green));  // the wire from the switch on
        QVERIFY(!Near(img, 0.12 * W, y11, green));
        QVERIFY(Near(img, 0.17 * W, y11 - 0.025 * H, cyan));
        QVERIFY(Near(img, 0.17 * W, y21 - 0.025 * H, cyan));
        QVERIFY(!Near(img, 0.17 * W, y21 + 0.025 * H, cyan));
        QVERIFY(Near(img, 0.45 * W, 0.9 * H, green));  // the line to Vref
        s.click("cis_switch2");
        img = image();
        QVERIFY(Near(img, 0.17 * W, y21 + 0.025 * H, cyan));
        QVERIFY(!Near(img, 0.17 * W, y21 - 0.025 * H, cyan));

        // An inverted output: the bubble's top at the tip.
        s.click("c2_inverted");
        img = image();
        QVERIFY(Near(img, 0.715 * W, 0.7 * H - 0.015 * W, green));

        // The level and the range leave the picture as it was.
        const QImage before = image();
        s.click("level3");
        s.click("Vref_low");
        QCOMPARE(s.label("vref_label"), QString("0.416"));
        QCOMPARE(image(), before);

        // "Off": everything grounded, no wire between pin stub and column.
        s.click("mode2");
        img = image();
        QVERIFY(Near(img, 0.12 * W, y11, green));
        QVERIFY(!Near(img, 0.25 * W, y11, green));
    }

    void comparatorReadListsByteVariables() {
        Session s("Comparator_Read", "16F628");
        s.show();
        QCOMPARE(s.dialog->objectName(), QString("frmComparator_Read"));
        QCOMPARE(s.label("Label2"), QString("Bit 7: Comparator 2 Output"));
        auto* combo = s.child<QComboBox>("Combo1");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        QCOMPARE(items, (QStringList{"flags", "Level_H", "Level_L"}));
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        s.ok();
        QCOMPARE(s.lastLine(), QString("     Comparator_Read flags"));
    }
};

TRELL_GUI_TEST_MAIN(AnalogDialogsTest)
#include "analog_dialogs_test.moc"
