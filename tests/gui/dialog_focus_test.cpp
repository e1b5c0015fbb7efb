// Where the keyboard is when a statement dialog opens: on its first enabled
// control in tab order that takes input, so what is typed straight away
// lands in a box that keeps it.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/standard_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

bool TypedInto(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

// Walks the tab chain as the Tab key would, from the window on.
QWidget* FirstInputByTab(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && TypedInto(w)) return w;
    return nullptr;
}

QString Name(const QWidget* w) { return w ? QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName()) : "nothing"; }

}  // namespace

class DialogFocusTest : public QObject {
    Q_OBJECT
private slots:
    void everyDialogOpensOnItsFirstInput_data() {
        QTest::addColumn<QString>("pic");
        QTest::newRow("16F877") << "16F877";
        QTest::newRow("16F628") << "16F628";
    }
    void everyDialogOpensOnItsFirstInput() {
        QFETCH(QString, pic);
        QStringList faults;
        ForEachStatementDialog(pic.toLatin1().constData(), [&](const QString& kind, gui::StatementDialog& d) {
            d.show();
            d.activateWindow();
            if (!QTest::qWaitForWindowActive(&d)) faults << kind + ": never active";
            QWidget* expected = FirstInputByTab(&d);
            QWidget* focused = QApplication::focusWidget();
            if (expected && focused != expected)
                faults << QStringLiteral("%1: focus on %2, first input is %3").arg(kind, Name(focused), Name(expected));
            d.reject();
        });
        for (const QString& f : faults) qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults"));
    }

    // The time typed straight after opening goes into the time box, not the
    // read-only clock read-out before it.
    void delayTakesATimeTypedAtOnce() {
        DialogSession s;
        PrepareDialogProgram(s.ws, "16F877");
        s.start("Delay");
        s.make();
        s.dialog->show();
        s.dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.dialog.get()));
        QTest::keyClicks(QApplication::focusWidget(), "250");
        QCOMPARE(s.text("Text3"), QString("250"));
    }
};

TRELL_GUI_TEST_MAIN(DialogFocusTest)
#include "dialog_focus_test.moc"
#include "app/make_workspace.h"
