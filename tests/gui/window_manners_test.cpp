// Habits every desktop user has: Cancel in the PIC Type dialog changes
// nothing; the keys go where the user types (the Find window, a dialog of
// options, a window after its message box); message box titles, help topics
// and the file dialogs' columns are read whole.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeView>

#include "app/make_workspace.h"
#include "board/board_description.h"
#include "board/gui/programming_window.h"
#include "core/gui/window_return.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/help_window.h"
#include "ide/gui/qt_file_dialogs.h"
#include "ide/gui/text_editor_window.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "statements/comm_display_memory/usart_statements.h"
#include "support/hostile_files.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Runs `inspect` on the next modal widget once it shows; closes it after
// unless `inspect` did.
void OnNextModal(const std::function<void(QWidget*)>& inspect) { CloseNextDialog(nullptr, inspect); }

QString Name(const QWidget* w) { return w ? w->objectName() : QString("nothing"); }

// What a fixed-border window asks for beyond a title and a close button;
// empty when nothing.
QString ExtraFrame(const QWidget* w) {
    const Qt::WindowFlags flags = w->windowFlags();
    QStringList extra;
    if (w->windowType() != Qt::Dialog && w->windowType() != Qt::Tool) extra << "not a dialog";
    // Without it the window system may add its buttons of choice.
    if (!(flags & Qt::CustomizeWindowHint)) extra << "the window system's own buttons";
    if (!(flags & Qt::WindowTitleHint)) extra << "no title";
    if (!(flags & Qt::WindowCloseButtonHint)) extra << "no close button";
    const std::pair<Qt::WindowType, const char*> unwanted[] = {{Qt::WindowMinimizeButtonHint, "minimise"},
                                                               {Qt::WindowMaximizeButtonHint, "maximise"},
                                                               {Qt::WindowContextHelpButtonHint, "help button"},
                                                               {Qt::WindowFullscreenButtonHint, "full screen"}};
    for (const auto& [hint, name] : unwanted)
        if (flags & hint) extra << name;
    return extra.isEmpty() ? QString() : QString("%1 (%2): %3").arg(w->objectName(), w->windowTitle(), extra.join(", "));
}

}  // namespace

class WindowMannersTest : public QObject {
    Q_OBJECT
private slots:
    void picTypeChangesTheClockOnlyForAnotherDevice();
    void findTakesTheKeysWheneverShown();
    void optionDialogsTakeTheKeysAtTheirChoices();
    void windowsGetTheKeysBackAfterTheirMessageBoxes();
    void messageBoxTitlesAreWhole();
    void helpShowsATopicFromItsHeading();
    void helpReadsTheFilesItNamesThroughTheGuardedReader();
    void fileDialogsShowTheirColumnsWhole();
    void fixedDialogsAskForACloseButtonOnly();
    void aMinimisedDialogIsShownAgain();
};

void WindowMannersTest::picTypeChangesTheClockOnlyForAnotherDevice() {
    enum class End { Esc, Cancel, Ok, CloseBox };
    struct Case {
        const char* name;
        const char* choice;  // chosen in the list first, nullptr for none
        End end;
        const char* device;
        float clock;
    };
    const Case cases[] = {
        {"Esc", nullptr, End::Esc, "16F877", 4.0f},
        {"Cancel", nullptr, End::Cancel, "16F877", 4.0f},
        {"OK", nullptr, End::Ok, "16F877", 4.0f},
        {"close box", nullptr, End::CloseBox, "16F877", 4.0f},
        {"16C84 then Esc", "16C84", End::Esc, "16F877", 4.0f},
        {"16F877 again then OK", "16F877", End::Ok, "16F877", 4.0f},
        {"16C84 then OK", "16C84", End::Ok, "16C84", 10.0f},
        {"16C84 then close box", "16C84", End::CloseBox, "16F877", 4.0f},
    };
    for (const Case& c : cases) {
        StartedWindow s;
        s.ws.ClockMHz = 4.0f;
        float whileOpen = 0;
        OnNextModal([&](QWidget* d) {
            whileOpen = s.ws.ClockMHz;
            if (c.choice) {
                auto* list = d->findChild<QComboBox*>("cmbPic");
                const int at = list->findText(c.choice);
                list->setCurrentIndex(at);
                emit list->activated(at);
            }
            switch (c.end) {
            case End::Esc: QTest::keyClick(d->findChild<QComboBox*>("cmbPic"), Qt::Key_Escape); break;
            case End::Cancel: d->findChild<QPushButton*>("cmdCancel")->click(); break;
            case End::Ok: d->findChild<QPushButton*>("cmdOK")->click(); break;
            case End::CloseBox: d->close(); break;
            }
        });
        s.window->findChild<QAction*>("mnuPic")->trigger();
        QVERIFY2(whileOpen == 4.0f, c.name);  // opening changes nothing
        QVERIFY2(s.ws.PicType == c.device, c.name);
        QVERIFY2(s.ws.ClockMHz == c.clock, qPrintable(QString("%1: %2 MHz").arg(c.name).arg(s.ws.ClockMHz)));
    }
}

void WindowMannersTest::findTakesTheKeysWheneverShown() {
    StartedWindow s;
    QDir::setCurrent(s.dir.path());
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->CmdEditor_Click();
    gui::EditorWindow* e = w->editorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(e));
    const QString program = e->textBox()->toPlainText();
    // Shown by the editor's own Find, then again by the main window's while
    // the editor has the keys.
    const std::function<void()> finds[] = {[&] { e->findChild<QPushButton*>("cmdFind")->click(); },
                                           [&] { w->findChild<QPushButton*>("cmdFind")->click(); }};
    for (const auto& find : finds) {
        e->activateWindow();
        e->textBox()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), e->textBox());
        find();
        auto* window = e->findChild<gui::FindWindow*>("frmFind");
        QVERIFY(window && window->isVisible());
        auto* box = window->findChild<QLineEdit*>("txtFind");
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), "blink");
        QCOMPARE(box->text(), QString("blink"));  // typed over what was there
        QCOMPARE(e->textBox()->toPlainText(), program);
    }
    w->cmdCancelEdit_Click();
}

void WindowMannersTest::optionDialogsTakeTheKeysAtTheirChoices() {
    // Each dialog with choices away from the first option: where it opens,
    // then where Tab and Shift+Tab land (the chosen option of each group).
    struct Case {
        const char* kind;
        std::function<void(StatementForm&)> prepare;
        QStringList tabs;  // the focus as opened, then after each Tab
    };
    const Case cases[] = {
        {"USART_Config",
         [](StatementForm& f) {
             auto& u = dynamic_cast<UsartConfigForm&>(f);
             u.transmit = false;
             u.chooseBaud(2);  // 9.6 K
         },
         {"OptRX", "Int_Check", "B96"}},
        {"LCD_Config",
         [](StatementForm& f) {
             auto& l = dynamic_cast<LcdConfigForm&>(f);
             l.displayOn = false;
             l.blinkOn = false;
         },
         {"optDisplayOff", "optCursorOn", "optBlinkOff", "optText1Line"}},
        {"LCD_Config", [](StatementForm&) {}, {"optDisplayOn", "optCursorOn"}},
    };
    for (const Case& c : cases) {
        DialogSession s;
        PrepareDialogProgram(s.ws, "16F877");
        s.start(c.kind);
        c.prepare(*s.form);
        s.make();
        gui::StatementDialog* d = s.dialog.get();
        d->show();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QStringList seen{Name(QApplication::focusWidget())};
        for (int i = 1; i < c.tabs.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << Name(QApplication::focusWidget());
        }
        QCOMPARE(seen, c.tabs);
        // Back the same way.
        QStringList back{seen.last()};
        for (int i = 1; i < c.tabs.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            back.prepend(Name(QApplication::focusWidget()));
        }
        QCOMPARE(back, c.tabs);
        // Space on the choice keeps it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        auto* chosen = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY(chosen && chosen->isChecked());
        // The arrow keys still move the choice within the group (down, or
        // up from the last option).
        QTest::keyClick(chosen, Qt::Key_Down);
        if (QApplication::focusWidget() == chosen) QTest::keyClick(chosen, Qt::Key_Up);
        QVERIFY(QApplication::focusWidget() != chosen);
        auto* moved = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY(moved && moved->isChecked() && !chosen->isChecked());
        d->reject();
    }
}

void WindowMannersTest::windowsGetTheKeysBackAfterTheirMessageBoxes() {
    using Asked = std::vector<std::pair<QWidget*, QWidget*>>;
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->focusProgramList();
    QWidget* list = w->findChild<QListView*>("lstBasic");

    // A box the main window raised, then a question.
    {
        Activations seen;
        AnswerNextBox(QMessageBox::Ok);
        s.ui.messageBox("Error detected", "Wrong PIC type.", Ui::Icon::Warning);
        QTRY_COMPARE(seen.asked, (Asked{{w, list}}));
        AnswerNextBox(QMessageBox::No);
        s.ui.ask("File exist on disk", "Overwrite ?", Ui::Buttons::YesNo, Ui::Answer::No);
        QTRY_COMPARE(seen.asked, (Asked{{w, list}, {w, list}}));
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), list);
    }

    // A box straight after another: the window is not given the keys back
    // under the second box, which has them while it shows; the window gets
    // them (asked for by each box) when the second has gone.
    {
        Activations seen;
        bool secondHadTheKeys = false;
        AnswerNextBox(QMessageBox::Ok);
        s.ui.messageBox("Error detected", "Wrong PIC type.", Ui::Icon::Warning);
        OnNextModal([&](QWidget* box) {
            secondHadTheKeys = box->isActiveWindow();
            QVERIFY(seen.asked.empty());
        });
        s.ui.messageBox("Error detected", "Wrong clock.", Ui::Icon::Warning);
        QVERIFY(secondHadTheKeys);
        QTRY_COMPARE(seen.asked, (Asked{{w, list}, {w, list}}));
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), list);
    }

    // A box a dialog raised that stays open: the dialog again, at the box
    // the person was typing in.
    {
        Activations seen;
        QDialog d(w);
        d.setModal(true);
        auto* box = new QLineEdit(&d);
        new QPushButton("OK", &d);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        box->setFocus();
        AnswerNextBox(QMessageBox::Ok);
        s.ui.messageBox("Error detected", "Refused.", Ui::Icon::Warning);
        QTRY_COMPARE(seen.asked, (Asked{{&d, box}}));
        QTRY_COMPARE(QApplication::activeWindow(), &d);
        QCOMPARE(QApplication::focusWidget(), box);
        d.reject();
    }

    // A refused Variables entry, whose dialog closes on the box: the main
    // window, at the program list, so F4 and Ctrl+A work at once.
    {
        Activations seen;
        OnNextModal([&](QWidget* d) {
            d->findChild<QPlainTextEdit*>("txt1")->setPlainText("1abc");
            AnswerNextBox(QMessageBox::Ok);
            d->findChild<QPushButton*>("cmdOK")->click();
        });
        w->findChild<QPushButton*>("cmdVar")->click();
        QTRY_COMPARE(seen.asked, (Asked{{w, list}}));
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), list);
    }
}

void WindowMannersTest::messageBoxTitlesAreWhole() {
    StartedWindow s;
    s.window->show();
    const QFontMetrics fm(QApplication::font());
    for (const char* title : {"Error detected", "Frequency error", "File exist on disk", "Association registered"}) {
        int width = 0;
        OnNextModal([&](QWidget* box) { width = box->width(); });
        s.ui.messageBox(title, "OK.", Ui::Icon::None);
        // The title in the application's font, and room for the title bar's
        // buttons (at least four squares a line high).
        const int least = fm.horizontalAdvance(title) + 4 * fm.height();
        QVERIFY2(width >= least, qPrintable(QString("%1: %2 < %3").arg(title).arg(width).arg(least)));
    }
}

void WindowMannersTest::helpShowsATopicFromItsHeading() {
    StartedWindow s;
    gui::HelpWindow* help = s.window->helpWindow();
    auto* text = help->findChild<QTextBrowser*>("txtHelp");
    auto* contents = help->findChild<QListWidget*>("lstContents");
    auto* index = help->findChild<QListWidget*>("lstIndex");
    // A topic near the end, one in the middle, a further key of a topic,
    // then one near the end again.
    for (const char* key : {"USART_Config", "Change PIC type", "Listing", "Wait_TX"}) {
        s.ui.openHelp(key);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->currentKey(), QString(key));
        QVERIFY2(contents->currentItem(), key);
        QVERIFY2(index->currentItem(), key);
        QCOMPARE(index->currentItem()->data(Qt::UserRole).toString(), QString(key));
        // The topic's heading is the first line in view.
        const QString top = text->cursorForPosition(QPoint(text->viewport()->width() / 2, 1)).block().text();
        QCOMPARE(top.simplified(), contents->currentItem()->text());
        QVERIFY2(contents->currentItem()->isSelected(), key);
    }
    help->showContents();
    QCOMPARE(contents->currentRow(), 0);
    // A link of the contents shows its topic the same way.
    emit text->anchorClicked(QUrl("#Change PIC type"));
    QCOMPARE(help->currentKey(), QString("Change PIC type"));
    QCOMPARE(contents->currentItem()->text(), QString("Change PIC type"));
    QVERIFY(text->toPlainText().startsWith("Change PIC type"));
    help->close();
}

void WindowMannersTest::helpReadsTheFilesItNamesThroughTheGuardedReader() {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QVERIFY(dot.save(folder + "/dot.png"));
    QVERIFY(MakeFifo((folder + "/pipe.png").toStdString()));
    QVERIFY(MakeFifo((folder + "/pipe.css").toStdString()));
    QVERIFY(QFile::link("/dev/zero", folder + "/zero.png"));
    QFile file(folder + "/help.html");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><link rel=\"stylesheet\" href=\"pipe.css\"></head><body>"
               "<h1><a name=\"Contents\">Contents</a></h1>"
               "<h2><a name=\"Pictures\">Pictures</a></h2>"
               "<p><img src=\"pipe.png\"><img src=\"zero.png\"><img src=\"dot.png\"></p></body></html>");
    file.close();
    gui::HelpWindow help;
    help.setHelpFile(folder + "/help.html");
    auto* text = help.findChild<QTextBrowser*>("txtHelp");
    QVERIFY(FinishesWithoutAWriter((folder + "/pipe.png").toStdString(), [&] {
        help.showTopic("Pictures");
        text->grab();  // laid out and drawn, pictures and all
    }));
    const auto picture = [&](const char* name) {
        const QVariant v = text->document()->resource(QTextDocument::ImageResource, QUrl(name));
        if (v.typeId() == QMetaType::QPixmap) return v.value<QPixmap>().toImage();
        if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
        return QImage::fromData(v.toByteArray());
    };
    QCOMPARE(picture("dot.png").size(), QSize(4, 4));  // a picture that is a file is shown
    QVERIFY(picture("pipe.png").isNull());
    QVERIFY(picture("zero.png").isNull());
    help.close();
}

void WindowMannersTest::fileDialogsShowTheirColumnsWhole() {
    StartedWindow s;
    QTemporaryDir dir;
    QFile notes(dir.path() + "/notes.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(629, 'x'));
    notes.close();
    QFile program(dir.path() + "/blink.bsc");
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("PIC 16F877\r\n");
    program.close();
    gui::QtFileDialogs dialogs(s.window.get());
    for (const bool save : {false, true}) {
        QStringList cut;
        bool listed = false;
        auto* timer = new QTimer;
        auto* clock = new QElapsedTimer;
        clock->start();
        QObject::connect(timer, &QTimer::timeout, [&, timer, clock] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            d->selectNameFilter("All Files (*)");
            auto* view = d->findChild<QTreeView*>("treeView");
            QHeaderView* header = view->header();
            const QModelIndex root = view->rootIndex();
            const int rows = view->model()->rowCount(root);
            // Every entry's text in every column, as the view measures it in
            // its font, fits its column; every column lies in view.
            QStringList faults;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 4; ++c) {
                    const QModelIndex i = view->model()->index(r, c, root);
                    const int need = view->sizeHintForIndex(i).width();
                    if (need > header->sectionSize(c))
                        faults << QString("%1 needs %2 of %3").arg(i.data().toString()).arg(need).arg(header->sectionSize(c));
                }
            for (int c = 0; c < 4; ++c) {
                const int left = header->sectionViewportPosition(c);
                if (header->isSectionHidden(c) || left < 0 || left + header->sectionSize(c) > view->viewport()->width())
                    faults << QString("column %1 out of view").arg(c);
            }
            listed = rows >= 2;
            if ((listed && faults.isEmpty()) || clock->elapsed() > 5000) {
                cut = faults;
                timer->stop();
                timer->deleteLater();
                delete clock;
                d->reject();
            }
        });
        timer->start(20);
        const std::string start = (dir.path() + "/blink.bsc").toStdString();
        if (save) dialogs.chooseFileToSave(start);
        else dialogs.chooseFileToOpen(start);
        QVERIFY(listed);
        QVERIFY2(cut.isEmpty(), qPrintable((save ? "Save: " : "Open: ") + cut.join("; ")));
    }
}

// Every dialog with a fixed border asks the window manager for a close
// button only: a minimised modal dialog takes the whole program with it.
void WindowMannersTest::fixedDialogsAskForACloseButtonOnly() {
    QStringList faults;
    const auto check = [&](const QWidget* w) {
        if (const QString extra = ExtraFrame(w); !extra.isEmpty()) faults << extra;
    };
    const int dialogs = ForEachStatementDialog("16F877", [&](const QString&, gui::StatementDialog& d) { check(&d); });
    QVERIFY(dialogs > 0);

    StartedWindow s;
    QDir::setCurrent(s.dir.path());
    gui::MainWindow* w = s.window.get();
    w->show();
    // The dialogs of the menus and the Variables button, and a message box.
    const std::function<void()> opens[] = {
        [&] { w->findChild<QAction*>("mnuPic")->trigger(); },
        [&] { w->findChild<QAction*>("mnuFreq")->trigger(); },
        [&] { w->findChild<QAction*>("mnuColor")->trigger(); },
        [&] { w->findChild<QAction*>("mnuAbout")->trigger(); },
        [&] { w->findChild<QPushButton*>("cmdVar")->click(); },
        [&] { s.ui.messageBox("Error detected", "Wrong PIC type.", Ui::Icon::Warning); },
    };
    for (const auto& open : opens) {
        QString seen;
        OnNextModal([&](QWidget* d) {
            seen = d->objectName();
            check(d);
        });
        open();
        QVERIFY(!seen.isNull());
    }
    // The windows that stay open beside the program.
    w->findChild<QAction*>("mnuFloatConv")->trigger();
    QWidget* calculator = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmFloat_Calc" && t->isVisible()) calculator = t;
    QVERIFY(calculator);
    check(calculator);
    calculator->close();
    w->CmdEditor_Click();
    w->editorWindow()->cmdFind_Click();
    auto* find = w->editorWindow()->findChild<gui::FindWindow*>("frmFind");
    QVERIFY(find);
    QCOMPARE(find->windowType(), Qt::Tool);  // no taskbar entry
    check(find);
    w->cmdCancelEdit_Click();
    for (const BoardDescription& b : Boards())
        if (!b.window.empty()) {
            gui::ProgrammingWindow p(s.ws, b);
            check(&p);
        }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// A window manager that offers a minimise button all the same (openbox):
// the dialog it minimises is shown again at once, and takes the keys.
void WindowMannersTest::aMinimisedDialogIsShownAgain() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    bool shownAgain = false;
    OnNextModal([&](QWidget* d) {
        QTRY_COMPARE(QApplication::activeWindow(), d);
        d->setWindowState(Qt::WindowMinimized);  // as the window manager does
        QTRY_VERIFY(!(d->windowState() & Qt::WindowMinimized));
        QTRY_COMPARE(QApplication::activeWindow(), d);
        shownAgain = d->isVisible();
    });
    w->findChild<QPushButton*>("cmdFor")->click();
    QVERIFY(shownAgain);
}

TRELL_GUI_TEST_MAIN(WindowMannersTest)
#include "window_manners_test.moc"
