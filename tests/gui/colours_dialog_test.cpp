// The colours and fonts dialog over the main window: its controls, steppers
// and schemes seen on the panes, the colour and font dialogs, Cancel, Esc,
// the close box, F1, and the Options menu item.
#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/colours_form.h"
#include "ide/gui/colours_dialog.h"
#include "ide/gui/help_window.h"
#include "ide/gui/qt_text.h"
#include "ide/main_commands.h"

using namespace trell;
using namespace trell::testing;

namespace {

int Back(QWidget* w) { return gui::ToColourValue(w->palette().color(QPalette::Base)); }
int Fore(QWidget* w) { return gui::ToColourValue(w->palette().color(QPalette::Text)); }
QWidget* Control(QWidget* w, const char* name) { return w->findChild<QWidget*>(name); }

void Click(QWidget* dialog, const char* name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    QVERIFY2(b, name);
    b->click();
}

// Answers the next modal dialog of type D once it is active: `choose` sets
// it up, then it is accepted, or rejected when choose is empty.
template <class D>
void AnswerNext(std::function<void(D*)> choose) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=, activeModal = ActiveModal()]() mutable {
        auto* d = qobject_cast<D*>(activeModal());
        if (!d) return;
        timer->stop();
        timer->deleteLater();
        if (choose) {
            choose(d);
            d->accept();
        } else {
            d->reject();
        }
    });
    timer->start(5);
}

struct Opened {
    StartedWindow s;
    gui::MainWindow* w;
    std::unique_ptr<gui::ColoursDialog> dialog;
    QPushButton* statementButton;
    Opened() : w(s.window.get()) {
        // A tagged statement button, painted with the button colour.
        statementButton = new QPushButton("FOR", w);
        statementButton->setProperty("Tag", "3");
        w->applyButtonColours();
        w->show();
        dialog = std::make_unique<gui::ColoursDialog>(s.ws, [this] { w->applyAppearance(); }, w);
        dialog->show();
    }
    int buttonColour() const { return gui::ToColourValue(statementButton->palette().color(QPalette::Button)); }
};

}  // namespace

class ColoursDialogTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAsDesigned();
    void steppersColourTheirPanes();
    void schemesCancelEscAndCloseBox();
    void paletteAndFontDialogs();
    void helpAndTheMenuItem();
};

void ColoursDialogTest::controlsAsDesigned() {
    Opened o;
    gui::ColoursDialog* d = o.dialog.get();
    QCOMPARE(d->objectName(), QString("frmColours"));
    QCOMPARE(d->windowTitle(), QString("Change Colours and Fonts"));
    QVERIFY(d->isModal());
    QStringList frames;
    for (QGroupBox* g : d->findChildren<QGroupBox*>()) frames << g->title();
    QCOMPARE(frames, (QStringList{"BASIC Window", "ASSEMBLY Window", "STATUS Window", "Buttons"}));
    const QStringList captions{"<<", "<", "P", ">", ">>"};
    const QStringList suffixes{"DownDown", "Down", "Paleta", "Up", "UpUp"};
    for (const char* row : {"BB", "BF", "AB", "AF", "SB", "SF", "But"})
        for (int i = 0; i < 5; ++i) {
            const QString name = QString("cmd") + row + suffixes[i];
            auto* b = d->findChild<QPushButton*>(name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->text(), captions[i]);
        }
    QCOMPARE(d->findChild<QPushButton*>("cmdBFont")->text(), QString("Font"));
    QCOMPARE(d->findChild<QPushButton*>("cmdAFont")->text(), QString("Font"));
    QCOMPARE(d->findChild<QPushButton*>("cmdDefault")->text(), QString("Default"));
    QCOMPARE(d->findChild<QPushButton*>("cmdCancel")->text(), QString("Cancel"));
    QVERIFY(d->findChild<QPushButton*>("cmdOK")->isDefault());
    Screenshot(d, "colours-dialog");
}

void ColoursDialogTest::steppersColourTheirPanes() {
    Opened o;
    gui::MainWindow* w = o.w;
    o.s.ws.Appearance.BasicBack = 16699000;
    w->applyAppearance();
    Click(o.dialog.get(), "cmdBBUp");  // 16700024 wraps to black
    for (const char* name : {"lstBasic", "lstVariables", "lblCommand"}) QCOMPARE(Back(Control(w, name)), 0);
    Click(o.dialog.get(), "cmdBBDown");  // 0 - 1024 is below 1
    QCOMPARE(Back(Control(w, "lstBasic")), 16700000);

    const int asmBack = o.s.ws.Appearance.AsmBack;
    const int statusBack = o.s.ws.Appearance.StatusBack;
    Click(o.dialog.get(), "cmdABUpUp");
    QCOMPARE(Back(Control(w, "lstAssembler")), asmBack + 500000);
    QCOMPARE(Back(Control(w, "lstVar")), asmBack + 500000);  // the definitions view too
    QCOMPARE(Back(Control(w, "lstStatus")), statusBack);
    Click(o.dialog.get(), "cmdSFUp");
    QCOMPARE(Fore(Control(w, "lstStatus")), 1024);
    QCOMPARE(Fore(Control(w, "lstVar")), o.s.ws.Appearance.VarFore);

    Click(o.dialog.get(), "cmdButUp");
    QCOMPARE(o.s.ws.ButtonColour, kDefaultButtonColour + 1024);
    QCOMPARE(o.buttonColour(), kDefaultButtonColour + 1024 + 4 * 3);
}

void ColoursDialogTest::schemesCancelEscAndCloseBox() {
    // Default, then Cancel: everything back, the definitions view in the
    // listing's colours of the opening and in Courier New 8.
    {
        Opened o;
        const PaneAppearance before = o.s.ws.Appearance;
        Click(o.dialog.get(), "cmdDefault");
        QVERIFY(o.dialog->isVisible());  // Default leaves the dialog open
        QCOMPARE(Back(Control(o.w, "lstStatus")), 12642559);
        QCOMPARE(o.buttonColour(), 9548640 + 12);
        Click(o.dialog.get(), "cmdCancel");
        QVERIFY(!o.dialog->isVisible());
        QCOMPARE(o.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(o.s.ws.Appearance.BasicBack, before.BasicBack);
        QCOMPARE(o.s.ws.Appearance.AsmFont, before.AsmFont);
        QCOMPARE(o.s.ws.Appearance.VarBack, before.AsmBack);
        QCOMPARE(Back(Control(o.w, "lstVar")), before.AsmBack);
        QCOMPARE(Control(o.w, "lstVar")->font().family(), QString("Courier New"));
        QCOMPARE(Control(o.w, "lstVar")->font().pointSizeF(), 8.0);
        QCOMPARE(Back(Control(o.w, "lstStatus")), before.StatusBack);
        QCOMPARE(o.buttonColour(), kDefaultButtonColour + 12);
    }
    // J with Shift, then Esc: the same as Cancel.
    {
        Opened o;
        const PaneAppearance before = o.s.ws.Appearance;
        QTest::keyClick(o.dialog->findChild<QPushButton*>("cmdBBUp"), Qt::Key_J, Qt::ShiftModifier);
        QCOMPARE(Back(Control(o.w, "lstBasic")), 12487680);
        QCOMPARE(Back(Control(o.w, "lstVariables")), 12614656);
        QCOMPARE(Back(Control(o.w, "lblCommand")), 12614656);
        QCOMPARE(Fore(Control(o.w, "lblCommand")), 986895);
        QCOMPARE(Control(o.w, "lstBasic")->font().pointSizeF(), 9.75);
        QCOMPARE(o.buttonColour(), 9413472 + 12);
        QTest::keyClick(o.dialog.get(), Qt::Key_Escape);
        QVERIFY(!o.dialog->isVisible());
        QCOMPARE(Back(Control(o.w, "lstVariables")), before.BasicBack);
        QCOMPARE(Control(o.w, "lstBasic")->font().pointSizeF(), before.BasicFont.Size);
        QCOMPARE(o.s.ws.ButtonColour, kDefaultButtonColour);
    }
    // The close box keeps what was set, as OK does.
    {
        Opened o;
        Click(o.dialog.get(), "cmdSBUp");
        const int stepped = o.s.ws.Appearance.StatusBack;
        o.dialog->close();
        QVERIFY(!o.dialog->isVisible());
        QCOMPARE(o.s.ws.Appearance.StatusBack, stepped);
        QCOMPARE(Back(Control(o.w, "lstStatus")), stepped);
    }
}

void ColoursDialogTest::paletteAndFontDialogs() {
    Opened o;
    AnswerNext<QColorDialog>([](QColorDialog* c) { c->setCurrentColor(QColor(1, 2, 3)); });
    Click(o.dialog.get(), "cmdSBPaleta");
    QCOMPARE(o.s.ws.Appearance.StatusBack, ColourValue(1, 2, 3));
    QCOMPARE(Back(Control(o.w, "lstStatus")), ColourValue(1, 2, 3));
    // A cancelled colour dialog changes nothing.
    AnswerNext<QColorDialog>({});
    Click(o.dialog.get(), "cmdSBPaleta");
    QCOMPARE(o.s.ws.Appearance.StatusBack, ColourValue(1, 2, 3));
    AnswerNext<QColorDialog>([](QColorDialog* c) { c->setCurrentColor(QColor(200, 0, 10)); });
    Click(o.dialog.get(), "cmdButPaleta");
    QCOMPARE(o.buttonColour(), ColourValue(200, 0, 10) + 12);

    const PaneFont varFont = o.s.ws.Appearance.VarFont;
    AnswerNext<QFontDialog>([](QFontDialog* f) {
        QFont font("DejaVu Sans Mono");
        font.setPointSizeF(11);
        font.setItalic(true);
        f->setCurrentFont(font);
    });
    Click(o.dialog.get(), "cmdAFont");
    QCOMPARE(QString::fromStdString(o.s.ws.Appearance.AsmFont.Name), QString("DejaVu Sans Mono"));
    QCOMPARE(o.s.ws.Appearance.AsmFont.Size, 11.0);
    QVERIFY(o.s.ws.Appearance.AsmFont.Italic);
    QVERIFY(Control(o.w, "lstAssembler")->font().italic());
    QCOMPARE(o.s.ws.Appearance.VarFont, varFont);  // the definitions view keeps its font
    AnswerNext<QFontDialog>({});
    Click(o.dialog.get(), "cmdBFont");
    QCOMPARE(o.s.ws.Appearance.BasicFont, PaneAppearance{}.BasicFont);

    // The italic listing font survives opening and cancelling the dialog.
    gui::ColoursDialog again(o.s.ws, [&] { o.w->applyAppearance(); }, o.w);
    again.show();
    Click(&again, "cmdCancel");
    QVERIFY(Control(o.w, "lstAssembler")->font().italic());
}

void ColoursDialogTest::helpAndTheMenuItem() {
    Opened o;
    o.dialog->activateWindow();
    QTest::keyClick(o.dialog.get(), Qt::Key_F1);
    QVERIFY(o.w->helpWindow()->isVisible());
    QCOMPARE(o.w->helpWindow()->currentKey(), QString("Color"));
    o.w->helpWindow()->close();
    o.dialog->close();

    // Options, "Change Colours && Fonts" (F11) shows the dialog modally; OK
    // keeps what Default set.
    QAction* item = o.w->findChild<QAction*>("mnuColor");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F11));
    QString shown;
    CloseNextDialog(&shown, [](QWidget* d) {
        d->findChild<QPushButton*>("cmdDefault")->click();
        d->findChild<QPushButton*>("cmdOK")->click();
    });
    item->trigger();
    QCOMPARE(shown, QString("frmColours"));
    QCOMPARE(o.s.ws.Appearance.BasicBack, 12642559);
    QCOMPARE(Back(Control(o.w, "lstBasic")), 12642559);
}

TRELL_GUI_TEST_MAIN(ColoursDialogTest)
#include "colours_dialog_test.moc"
