// The look of the text boxes and lists of every statement dialog, as drawn:
// bold green text on dark grey while they take input (read-only read-outs
// included), a plainly different grey once disabled.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/device_database.h"
#include "core/gui/statement_dialog.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "gui_support.h"
#include "gui_test_main.h"

using namespace trell;
using namespace trell::testing;

namespace {

const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kDarkGrey(0x40, 0x40, 0x40);

// Boxes whose own background differs from the common dark grey.
QColor BackgroundOf(const QWidget* w) { return w->objectName() == "vdd_box" ? QColor(Qt::black) : kDarkGrey; }

bool IsBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// The colour that covers most of the widget inside its frame: its background.
QColor DrawnBackground(QWidget* w) {
    const QImage image = w->grab().toImage();
    QHash<QRgb, int> counts;
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

QColor TextColour(const QWidget* w) {
    // A drop-down list that takes no typing writes its choice as a button does.
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return w->palette().color(combo && !combo->isEditable() ? QPalette::ButtonText : QPalette::Text);
}

QString Describe(const QWidget* w) { return QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName()); }

// The faults of one box as it is now, each a text.
QStringList BoxFaults(QWidget* w) {
    QStringList faults;
    const QColor back = DrawnBackground(w);
    const QColor text = TextColour(w);
    if (w->isEnabled()) {
        if (back != BackgroundOf(w)) faults << Describe(w) + " is drawn on " + back.name() + " while enabled";
        if (text != kGreen) faults << Describe(w) + " writes in " + text.name() + " while enabled";
        if (!w->font().bold()) faults << Describe(w) + " writes in a thin font";
    } else {
        if (back == kDarkGrey || back == BackgroundOf(w))
            faults << Describe(w) + " is drawn on " + back.name() + " while disabled";
        if (text == kGreen) faults << Describe(w) + " writes in green while disabled";
    }
    return faults;
}

// The boxes of a shown dialog in their present state, then each enabled one
// disabled for a moment: every kind of box must grey out, not only those a
// dialog happens to open disabled.
QStringList DialogFaults(QWidget* dialog, const QString& name, int& checked) {
    QStringList faults;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!IsBox(w) || !w->isVisibleTo(dialog)) continue;
        // A combo box's or spin box's own editor is part of that box.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
        ++checked;
        for (const QString& f : BoxFaults(w)) faults << name + ": " + f;
        if (!w->isEnabled()) continue;
        w->setEnabled(false);
        QApplication::processEvents();
        for (const QString& f : BoxFaults(w)) faults << name + ": " + f;
        w->setEnabled(true);
        QApplication::processEvents();
    }
    return faults;
}

}  // namespace

class DialogStyleTest : public QObject {
    Q_OBJECT

private slots:
    // The check tells a plain box and a dark one that stays dark when disabled.
    void faultsAreSeen() {
        QDialog d;
        auto* plain = new QLineEdit("text", &d);
        plain->setObjectName("plain");
        auto* stuck = new QLineEdit("b1", &d);
        stuck->setObjectName("stuck");
        stuck->setStyleSheet("QLineEdit { background-color: #404040; color: #00FF00; font-weight: bold; }");
        auto* layout = new QVBoxLayout(&d);
        layout->addWidget(plain);
        layout->addWidget(stuck);
        d.show();
        QApplication::processEvents();
        int checked = 0;
        const QString all = DialogFaults(&d, "d", checked).join("\n");
        QCOMPARE(checked, 2);
        QVERIFY2(all.contains("QLineEdit plain is drawn on"), qPrintable(all));
        QVERIFY2(all.contains("QLineEdit plain writes in #"), qPrintable(all));
        QVERIFY2(all.contains("QLineEdit stuck is drawn on #404040 while disabled"), qPrintable(all));
        QVERIFY2(!all.contains("QLineEdit stuck is drawn on #404040 while enabled"), qPrintable(all));
    }

    void statementDialogs_data() {
        QTest::addColumn<QString>("pic");
        QTest::newRow("16F877") << "16F877";
        QTest::newRow("16F84") << "16F84";
    }
    void statementDialogs() {
        QFETCH(QString, pic);
        int checked = 0;
        QStringList faults;
        const int seen = ForEachStatementDialog(pic.toLatin1().constData(), [&](const QString& kind, gui::StatementDialog& d) {
            d.show();
            QApplication::processEvents();
            faults << DialogFaults(&d, kind + "_" + pic, checked);
        });
        QVERIFY(seen > 40);
        QVERIFY(checked > seen);
        for (const QString& f : faults) qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults"));
    }
};

TRELL_GUI_TEST_MAIN(DialogStyleTest)
#include "dialog_style_test.moc"
