// The statement panel, the Commands menu and the quick entry in the main
// window: buttons and items open their dialogs or record their statements,
// follow the device and the board, and the keyboard drives the same handlers.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "compile/memory_map.h"
#include "core/device_database.h"
#include "core/gui/statement_dialog.h"
#include "core/statement.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/command_panel_table.h"
#include "ide/edit_line.h"
#include "ide/gui/command_panel.h"
#include "ide/gui/quick_entry_keys.h"
#include "ide/main_commands.h"
#include "ide/quick_entry.h"
#include "ide/standard_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

QListView* Pane(QWidget* w, const char* name) { return w->findChild<QListView*>(name); }

QStringList Rows(QListView* v) {
    QStringList r;
    for (int i = 0; i < v->model()->rowCount(); ++i) r << v->model()->index(i, 0).data().toString();
    return r;
}

QPushButton* Button(QWidget* w, const std::string& name) {
    return w->findChild<QPushButton*>(QString::fromStdString(name));
}

QStringList MenuTexts(QMenu* m) {
    QStringList r;
    for (QAction* a : m->actions()) r << (a->isSeparator() ? "-" : a->text());
    return r;
}

// Waits for the next modal dialog, lets inspect act on it (it may press OK),
// and rejects it if it is still open.
void OnNextDialog(const std::function<void(QDialog*)>& inspect) {
    CloseNextDialog(nullptr, [inspect](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) inspect(d);
    });
}

void ConfirmNextDialog(const QString& text, QString* name = nullptr, QString* shown = nullptr) {
    OnNextDialog([=](QDialog* d) {
        if (name) *name = d->objectName();
        auto* box = d->findChild<QLineEdit*>("txt1");
        if (shown && box) *shown = box->text();
        if (box) box->setText(text);
        if (auto* s = qobject_cast<gui::StatementDialog*>(d)) s->okButton()->click();
    });
}

// Closes every message box a faulty statement shows while it lives.
struct MessageBoxCloser {
    QTimer timer;
    int closed = 0;
    ActiveModal activeModal;
    MessageBoxCloser() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(activeModal())) {
                ++closed;
                box->reject();
            }
        });
        timer.start(5);
    }
};

void ApplyDevice(Workspace& ws, const char* device) {
    ws.PicType = device;
    SetPicType(ws);
    UpdateStatus(ws);  // the status redraw that ends every device change
}

}  // namespace

class CommandPanelTest : public QObject {
    Q_OBJECT

private slots:
    void panelAndMenusAsDesigned();
    void everyWiredEntryOpensOrRecords();
    void enabledStateFollowsDeviceBuiltAndBoard();
    void buttonsFollowEachChoiceOfTheOpenPicDialog();
    void popupButtonsShowTheirSubmenus();
    void keyboardInsertChainFromKeysAndButtons();
    void quickEntryFromKeyEvents();
    void anOpenMenuKeepsItsKeys();
    void keyEventsMapToHandlerCodes();
    void editLineOfForShowsItsOperands();
};

void CommandPanelTest::panelAndMenusAsDesigned() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    Enter(s.ws, trell::testing::RegisteredKind("Comment"), "panel");
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    Screenshot(w, "command-panel");

    // The panel holds exactly the table's buttons: an extra one is named.
    QStringList designed;
    for (const PanelButton& b : PanelButtons()) designed << QString::fromStdString(b.name);
    for (QPushButton* button : w->commandPanel()->findChildren<QPushButton*>())
        QVERIFY2(designed.contains(button->objectName()),
                 qPrintable("the panel has a button not in its table: " + button->objectName()));
    for (const PanelButton& b : PanelButtons()) {
        QPushButton* button = Button(w, b.name);
        QVERIFY2(button, b.name.c_str());
        QCOMPARE(button->text(), QString::fromStdString(b.caption));
        QCOMPARE(button->property("Tag").toInt(), b.tag);
        QCOMPARE(button->geometry(), QRect((b.left + 7) / 15, (b.top + 7) / 15, (b.width + 7) / 15, (b.height + 7) / 15));
        const auto colour = ButtonColourForTag(s.ws.ButtonColour, std::to_string(b.tag));
        QCOMPARE(button->palette().color(QPalette::Button).rgb(),
                 QColor(RedOf(*colour), GreenOf(*colour), BlueOf(*colour)).rgb());
        QVERIFY(button->toolTip().isEmpty());
    }
    // The two buttons with tag 33 have one colour.
    QCOMPARE(Button(w, "cmdLCD")->palette().color(QPalette::Button),
             Button(w, "cmdDelay")->palette().color(QPalette::Button));
    // The Variables button spans the panel; the variables list starts below it.
    QCOMPARE(Button(w, "cmdVar")->width(), 122);
    QVERIFY(Pane(w, "lstVariables")->geometry().top() >= w->commandPanel()->geometry().bottom());

    QCOMPARE(MenuTexts(w->commandsMenu()),
             (QStringList{"&Variables", "-", "Basic commands", "-", "I/O Port", "PWM", "Capture", "Compare", "Timer",
                          "Counter", "A/D Converter", "USART", "Int", "EEPROM", "Comparator", "LCD", "SPI", "-",
                          "ISR"}));
    QCOMPARE(w->findChild<QAction*>("mnuVar")->shortcut(), QKeySequence(Qt::Key_F4));
    gui::CommandPanel* panel = w->statementPanel();
    QCOMPARE(MenuTexts(panel->submenu("mnuNov")),
             (QStringList{"Interrupt_Ext", "Interrupt_PortB", "Interrupt_Enable", "Interrupt_Disable"}));
    QCOMPARE(MenuTexts(panel->submenu("mnuInt")).mid(0, 5),
             (QStringList{"IR_ADC_Begin", "IR_ADC_End", "-", "IR_PWM_Begin", "IR_PWM_End"}));
    QCOMPARE(MenuTexts(w->boardCommandMenus().at("mnuDovrin1commands")), (QStringList{"Mem_Init", "Mem_Read", "Mem_Write"}));
    for (QAction* a : w->commandsMenu()->actions())
        if (a->menu()) QVERIFY2(a->isEnabled(), qPrintable(a->text()));  // submenus never disabled
}

void CommandPanelTest::everyWiredEntryOpensOrRecords() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    gui::CommandPanel* panel = w->statementPanel();
    MessageBoxCloser faults;  // NEXT without FOR and the like
    QSet<QString> wired;
    for (const PanelItem& item : PanelItems()) {
        if (!item.built) {
            QVERIFY2(!panel->action(item.item)->isEnabled(), item.item.c_str());
            continue;
        }
        wired << QString::fromStdString(item.item);
        // Through its button where it has one, else through its menu item.
        const PanelButton* button = nullptr;
        for (const PanelButton& b : PanelButtons())
            if (!b.popup && b.target == item.item) button = &b;
        auto run = [&] {
            if (button) Button(w, button->name)->click();
            else panel->action(item.item)->trigger();
        };
        const int before = s.ws.LineCount;
        if (item.shape == PanelShape::Procedure || item.shape == PanelShape::InterruptBlock) {
            run();
            QCOMPARE(s.ws.LineCount, before + 1);
            QCOMPARE(QString::fromStdString(s.ws.ProgramLines[s.ws.LineCount].Kind), QString::fromStdString(item.kind));
        } else {
            QString opened;
            CloseNextDialog(&opened);
            run();
            const QString expected = item.shape == PanelShape::Variables  ? QString("frmVar")
                                     : item.shape == PanelShape::Include ? QString("frmInclude")
                                         : QString::fromStdString(FindEditLineKind(item.kind)->dialog);
            QCOMPARE(opened, expected);
            QCOMPARE(s.ws.LineCount, before);
        }
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(Pane(w, "lstBasic")));
    }
    // Variables and every statement whose description places it in a menu.
    QVERIFY2(wired.contains("mnuVar"), "Variables is not wired");
    for (const StatementDescription& d : StandardStatements().descriptions())
        if (d.menu)
            QVERIFY2(wired.contains(QString::fromStdString(d.menu->item)),
                     qPrintable("the menu item " + QString::fromStdString(d.menu->item) + " of " +
                                QString::fromStdString(d.statement->kind()) + " is not wired"));
    // A dialog confirmed records its statement.
    ConfirmNextDialog("I = 1 TO 2");
    Button(w, "cmdFor")->click();
    const ProgramLine& last = s.ws.ProgramLines[s.ws.LineCount];
    QCOMPARE(QString::fromStdString(last.Kind + " " + last.Op1 + " " + last.Op2 + " " + last.Op3), QString("For I 1 2"));
}

void CommandPanelTest::enabledStateFollowsDeviceBuiltAndBoard() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    const QStringList alwaysOn = {"cmdAsm", "cmdExp", "cmdFor", "cmdNext", "cmdIf",  "cmdElse",   "cmdEndIf",
                                  "cmdLabel", "cmdGoto", "cmdGosub", "cmdReturn", "cmdComment", "cmdInt", "cmdNov",
                                  "cmdProc", "cmdEndProc", "cmdCall", "cmdInclude", "cmdFloat",
                                  "cmdVar", "cmdIO", "cmdDelay", "cmdPeek", "cmdPoke", "cmdShift", "cmdTimer", "cmdLCD",
                                  "cmdCounter"};
    for (const char* device : {"16F84", "16F628", "16F877", "16F73"}) {
        ApplyDevice(s.ws, device);
        for (const PanelButton& b : PanelButtons()) {
            // USART, SPI, A/D, Comp, EEPROM and PWM follow the device's peripherals.
            const bool byDevice = b.name == "cmdAD" || b.name == "cmdComparator" || b.name == "cmdEEPROM" ||
                                  b.name == "cmdPWM";
            const bool on = alwaysOn.contains(QString::fromStdString(b.name)) ||
                            (b.name == "cmdUSART" && s.ws.HasUSART) || (b.name == "cmdSPI" && s.ws.HasMSSP) ||
                            (byDevice && DeviceEnablesButton(s.ws, b.name)) ||
                            ((b.name == "cmdCapture" || b.name == "cmdCompare") && s.ws.CCPCount != 0);
            QVERIFY2(Button(w, b.name)->isEnabled() == on, qPrintable(QString(device) + " " + b.name.c_str()));
        }
        // The menus never follow the device.
        QVERIFY(w->findChild<QAction*>("mnuInterruptExt")->isEnabled());
        QVERIFY(w->findChild<QAction*>("mnuSPIConfig")->isEnabled());  // built, whatever the device
        QVERIFY(w->findChild<QAction*>("mnuADConfig")->isEnabled());
    }
    // The device gates the peripheral buttons on top of the built flag.
    ApplyDevice(s.ws, "16F84");
    QVERIFY(!DeviceEnablesButton(s.ws, "cmdAD"));
    ApplyDevice(s.ws, "16F877");
    QVERIFY(DeviceEnablesButton(s.ws, "cmdAD"));
    QVERIFY(Button(w, "cmdAD")->isEnabled());

    // "Dovrin-1 Commands" only with the Dovrin-1 board.
    QVERIFY(!w->boardCommandMenus().at("mnuDovrin1commands")->isEnabled());
    s.ws.BoardName = "Dovrin-1";
    UpdateStatus(s.ws);
    QVERIFY(w->boardCommandMenus().at("mnuDovrin1commands")->isEnabled());
    QVERIFY(w->findChild<QAction*>("mnuMemInit")->isEnabled());
    s.ws.BoardName = "Kestrune";
    UpdateStatus(s.ws);
    QVERIFY(!w->boardCommandMenus().at("mnuDovrin1commands")->isEnabled());
}

void CommandPanelTest::buttonsFollowEachChoiceOfTheOpenPicDialog() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    const std::vector<std::string> peripherals = {"cmdAD", "cmdPWM", "cmdCapture", "cmdCompare", "cmdUSART", "cmdSPI"};
    auto enabled = [&] {
        QStringList on;
        for (const std::string& b : peripherals)
            if (Button(w, b)->isEnabled()) on << QString::fromStdString(b);
        return on;
    };
    const QStringList all = {"cmdAD", "cmdPWM", "cmdCapture", "cmdCompare", "cmdUSART", "cmdSPI"};
    QCOMPARE(enabled(), all);
    QStringList whileOn16F84, whileOn16F877;
    QString seen;
    OnNextDialog([&](QDialog* d) {
        seen = d->objectName();
        auto* list = d->findChild<QComboBox*>("cmbPic");
        const int f84 = list->findText("16F84");
        list->setCurrentIndex(f84);
        emit list->activated(f84);
        whileOn16F84 = enabled();
        QVERIFY(!Button(w, "cmdComparator")->isEnabled());
        d->findChild<QPushButton*>("cmdCancel")->click();
        whileOn16F877 = enabled();
    });
    w->findChild<QAction*>("mnuPic")->trigger();
    QCOMPARE(seen, QString("frmPic"));
    QCOMPARE(whileOn16F84, QStringList());
    QCOMPARE(whileOn16F877, all);
    QCOMPARE(QString::fromStdString(s.ws.PicType), QString("16F877"));
    QCOMPARE(enabled(), all);
}

void CommandPanelTest::popupButtonsShowTheirSubmenus() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    gui::CommandPanel* panel = w->statementPanel();
    QMenu* isr = panel->submenu("mnuInt");
    QTest::mousePress(Button(w, "cmdInt"), Qt::LeftButton);
    QTRY_VERIFY(isr->isVisible());
    QVERIFY(!Button(w, "cmdInt")->isDown());  // no click action
    isr->findChild<QAction*>("mnuIRTIMERBegin")->trigger();
    isr->hide();
    QCOMPARE(QString::fromStdString(s.ws.ProgramLines[1].Kind), QString("IR_Timer_Begin"));

    QMenu* basicCommands = panel->submenu("mnuBasicCommands");
    basicCommands->popup(QPoint(0, 0));
    QTRY_VERIFY(basicCommands->isVisible());
    Screenshot(basicCommands, "basic-commands-menu");
    basicCommands->hide();

    QMenu* nov = panel->submenu("mnuNov");
    QTest::mousePress(Button(w, "cmdNov"), Qt::RightButton);
    QTRY_VERIFY(nov->isVisible());
    nov->hide();

    // A disabled button pops nothing up.
    ApplyDevice(s.ws, "16F84");
    QMenu* ad = panel->submenu("mnuAD");
    QTest::mousePress(Button(w, "cmdAD"), Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(!ad->isVisible());
}

void CommandPanelTest::keyboardInsertChainFromKeysAndButtons() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    MessageBoxCloser faults;
    const Statement& comment = trell::testing::RegisteredKind("Comment");
    for (const char* text : {"one", "two", "three"}) Enter(s.ws, comment, text);
    QListView* basic = Pane(w, "lstBasic");
    QListView* listing = Pane(w, "lstAssembler");
    w->focusProgramList();
    basic->setCurrentIndex(basic->model()->index(3, 0));
    const QStringList program = Rows(basic), rows = Rows(listing);

    // Enter opens a placeholder; Esc takes it away again.
    QTest::keyClick(basic, Qt::Key_Return);
    QVERIFY(s.ws.KeyboardInsertMode);
    QCOMPARE(Rows(basic).size(), program.size() + 1);
    QTest::keyClick(basic, Qt::Key_Escape);
    QVERIFY(!s.ws.KeyboardInsertMode);
    QCOMPARE(Rows(basic), program);
    QCOMPARE(Rows(listing), rows);

    // In the chain OK fills the placeholder and opens the next one after it.
    basic->setCurrentIndex(basic->model()->index(3, 0));
    QTest::keyClick(basic, Qt::Key_Insert);
    ConfirmNextDialog("between");
    Button(w, "cmdComment")->click();
    const QString marker = QString(QChar(0xBB));
    QCOMPARE(Rows(basic).mid(1), (QStringList{"       'one", "       'two", "       'between", "  " + marker,
                                               "       'three"}));
    Button(w, "cmdNext")->click();  // a procedure goes on the same way
    QCOMPARE(Rows(basic).size(), 7);
    // Cancel keeps the placeholder and opens no second one.
    CloseNextDialog(nullptr);
    Button(w, "cmdLabel")->click();
    QCOMPARE(Rows(basic).size(), 7);
    QVERIFY(s.ws.InsertLineMode);
    // A right click in the program list ends the chain as Esc does.
    QTest::mouseClick(basic->viewport(), Qt::RightButton);
    QVERIFY(!s.ws.KeyboardInsertMode);
    QVERIFY(!s.ws.InsertLineMode);
    QCOMPARE(Rows(basic).size(), 6);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(basic));
}

void CommandPanelTest::quickEntryFromKeyEvents() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    DeclareVariable(s.ws, "X", "BYTE");
    DeclareArray(s.ws, "A", "BYTE", 3);
    QListView* basic = Pane(w, "lstBasic");
    auto* command = w->findChild<QLabel*>("lblCommand");
    w->focusProgramList();

    // "x=" opens the assignment dialog with what was typed, caret at the end.
    QString shown;
    int caret = -1;
    OnNextDialog([&](QDialog* d) {
        auto* box = d->findChild<QLineEdit*>("txt1");
        shown = box->text();
        caret = box->cursorPosition();
        box->setText(box->text() + "7");
        static_cast<gui::StatementDialog*>(d)->okButton()->click();
    });
    QTest::keyClick(basic, Qt::Key_X);
    QCOMPARE(command->text(), QString("x"));
    QTest::keyClick(basic, Qt::Key_Equal);
    QCOMPARE(shown, QString("x="));
    QCOMPARE(caret, 2);
    QCOMPARE(command->text(), QString());
    QCOMPARE(QString::fromStdString(s.ws.ProgramLines[1].Text), QString("     x=7"));
    w->activateWindow();  // back from the dialog
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Shift+9 gives "(": "a(" opens it too.
    OnNextDialog([&](QDialog* d) { shown = d->findChild<QLineEdit*>("txt1")->text(); });
    QTest::keyClick(basic, Qt::Key_A);
    QTest::keyClick(basic, Qt::Key_ParenLeft, Qt::ShiftModifier);
    QCOMPARE(shown, QString("a("));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // A label with Shift held is typed in capitals and recorded at once.
    for (Qt::Key k : {Qt::Key_L, Qt::Key_O, Qt::Key_O, Qt::Key_P}) QTest::keyClick(basic, k, Qt::ShiftModifier);
    QTest::keyClick(basic, Qt::Key_Colon, Qt::ShiftModifier);
    QCOMPARE(QString::fromStdString(s.ws.ProgramLines[2].Text), QString("LOOP :"));
    QCOMPARE(s.ws.LineCount, 2);

    // Backspace shortens the command; Delete clears it and deletes one line.
    QTest::keyClick(basic, Qt::Key_Q);
    QTest::keyClick(basic, Qt::Key_W);
    QTest::keyClick(basic, Qt::Key_Backspace);
    QCOMPARE(command->text(), QString("q"));
    basic->setCurrentIndex(basic->model()->index(2, 0));
    QTest::keyClick(basic, Qt::Key_Delete);
    QCOMPARE(s.ws.LineCount, 1);
    QCOMPARE(command->text(), QString());

    // Numpad 6 widens the program pane.
    const double ratio = s.ws.BasicPaneRatio;
    QTest::keyClick(basic, Qt::Key_6, Qt::KeypadModifier);
    QVERIFY(std::abs(s.ws.BasicPaneRatio - (ratio + 0.01)) < 1e-6);
    QCOMPARE(command->text(), QString());

    // Arrow keys still move in the list.
    basic->setCurrentIndex(basic->model()->index(0, 0));
    QTest::keyClick(basic, Qt::Key_Down);
    QCOMPARE(basic->currentIndex().row(), 1);
}

void CommandPanelTest::anOpenMenuKeepsItsKeys() {
    // While a menu of the menu bar or a panel button's pop-up is open, each
    // key is the menu's: Enter chooses, a letter is an accelerator or
    // nothing, Esc closes it. The quick entry sees none of them.
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const Statement& comment = trell::testing::RegisteredKind("Comment");
    for (const char* text : {"one", "two", "three"}) Enter(s.ws, comment, text);
    QListView* basic = Pane(w, "lstBasic");
    auto* command = w->findChild<QLabel*>("lblCommand");
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(KeyReceiver(), key, modifiers);
    };
    struct Case {
        const char* name;
        bool chain;  // keyboard-insert mode on, a placeholder pending
        std::function<void()> open;
        std::vector<Qt::Key> keys;
        QStringList dialogs;
        bool staysOpen;
    };
    const Case cases[] = {
        {"Alt+H, Down, Enter", false, [&] { press(Qt::Key_H, Qt::AltModifier); }, {Qt::Key_Down, Qt::Key_Return},
         {"frmAbout"}, false},
        {"I/O Port pop-up, Down, Enter", false, [&] { QTest::mousePress(Button(w, "cmdIO"), Qt::LeftButton); },
         {Qt::Key_Down, Qt::Key_Return}, {"frmSetPort"}, false},
        {"Tools, s", false, [&] { press(Qt::Key_T, Qt::AltModifier); }, {Qt::Key_S}, {}, true},
        {"Timer pop-up, Down, x =", false, [&] { QTest::mousePress(Button(w, "cmdTimer"), Qt::LeftButton); },
         {Qt::Key_Down, Qt::Key_X, Qt::Key_Equal}, {}, true},
        {"Help, Down, Esc, in keyboard-insert mode", true, [&] { press(Qt::Key_H, Qt::AltModifier); },
         {Qt::Key_Down, Qt::Key_Escape}, {}, false},
    };
    DeclareVariable(s.ws, "X", "BYTE");  // "x=" would open the assignment dialog
    for (const Case& c : cases) {
        w->activateWindow();  // back from the dialog of the case before
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->focusProgramList();
        basic->setCurrentIndex(basic->model()->index(2, 0));
        if (c.chain) QTest::keyClick(basic, Qt::Key_Return);
        QCOMPARE(s.ws.KeyboardInsertMode, c.chain);
        const QStringList program = Rows(basic);
        DialogsOpened opened;
        c.open();
        QTRY_VERIFY2(QApplication::activePopupWidget(), c.name);
        for (Qt::Key key : c.keys) press(key);
        QTRY_VERIFY2(opened.names == c.dialogs, qPrintable(QString("%1: %2").arg(c.name, opened.names.join(", "))));
        QVERIFY2(bool(QApplication::activePopupWidget()) == c.staysOpen, c.name);
        QVERIFY2(command->text().isEmpty(), qPrintable(QString("%1: %2").arg(c.name, command->text())));
        QVERIFY2(s.ws.KeyboardInsertMode == c.chain, c.name);
        QVERIFY2(Rows(basic) == program, c.name);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (c.chain) {
            w->focusProgramList();
            QTest::keyClick(basic, Qt::Key_Escape);
            QVERIFY(!s.ws.KeyboardInsertMode);
        }
    }
}

void CommandPanelTest::keyEventsMapToHandlerCodes() {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code, shift;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                pad = Qt::KeypadModifier;
    const Case cases[] = {
        {Qt::Key_Semicolon, none, 186, 0},      {Qt::Key_Colon, shift, 186, 1},
        {Qt::Key_Equal, none, 187, 0},          {Qt::Key_Plus, shift, 187, 1},
        {Qt::Key_Minus, none, 189, 0},          {Qt::Key_Underscore, shift, 189, 1},
        {Qt::Key_Apostrophe, none, 222, 0},     {Qt::Key_QuoteDbl, shift, 222, 1},
        {Qt::Key_ParenLeft, shift, 57, 1},      {Qt::Key_9, shift, 57, 1},
        {Qt::Key_Exclam, shift, 49, 1},         {Qt::Key_ParenRight, shift, 48, 1},
        {Qt::Key_A, none, 65, 0},               {Qt::Key_Z, ctrl | shift, 90, 3},
        {Qt::Key_Return, none, 13, 0},          {Qt::Key_Enter, pad, 13, 0},
        {Qt::Key_Return, ctrl, 13, 2},          {Qt::Key_Minus, pad, 109, 0},
        {Qt::Key_Asterisk, pad, 106, 0},        {Qt::Key_6, pad, 102, 0},
        {Qt::Key_4, pad, 100, 0},               {Qt::Key_1, pad, 97, 0},
        {Qt::Key_Plus, pad, 107, 0},            {Qt::Key_Insert, none, 45, 0},
        {Qt::Key_Delete, none, 46, 0},          {Qt::Key_Escape, none, 27, 0},
        {Qt::Key_Backspace, none, 8, 0},        {Qt::Key_Space, none, 32, 0},
        {Qt::Key_F4, none, 115, 0},             {Qt::Key_Adiaeresis, none, 0, 0},
        {Qt::Key_M, Qt::AltModifier, 77, 4},
    };
    for (const Case& c : cases) {
        const gui::HandlerKey k = gui::ToHandlerKey(c.key, c.modifiers);
        QVERIFY2(k.code == c.code && k.shift == c.shift,
                 qPrintable(QString("key %1: %2/%3").arg(c.key, 0, 16).arg(k.code).arg(k.shift)));
    }
}

void CommandPanelTest::editLineOfForShowsItsOperands() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    DeclareVariable(s.ws, "I", "BYTE");
    const StatementRegistry& registry = StandardStatements();
    Enter(s.ws, trell::testing::RegisteredKind(registry, "For"), "I = 1 TO 10");
    AddFixedStatement(s.ws, "Sleep", "SLEEP", {"SLEEP"});
    QListView* basic = Pane(w, "lstBasic");
    QListView* listing = Pane(w, "lstAssembler");
    const QStringList program = Rows(basic), rows = Rows(listing);

    QString name, shown;
    OnNextDialog([&](QDialog* d) {
        name = d->objectName();
        shown = d->findChild<QLineEdit*>("txt1")->text();
    });
    const QPoint forRow = basic->visualRect(basic->model()->index(1, 0)).center();
    QTest::mouseClick(basic->viewport(), Qt::LeftButton, {}, forRow);
    QTest::mouseDClick(basic->viewport(), Qt::LeftButton, {}, forRow);
    QCOMPARE(name, QString("frmFor"));
    QCOMPARE(shown, QString("I=1 TO 10"));
    QCOMPARE(Rows(basic), program);
    QCOMPARE(Rows(listing), rows);
    QVERIFY(!s.ws.EditLineMode);

}

TRELL_GUI_TEST_MAIN(CommandPanelTest)
#include "command_panel_test.moc"
