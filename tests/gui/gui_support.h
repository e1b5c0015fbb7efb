#pragma once
// Helpers for the window tests: a started main window in a folder of its own,
// and answering the modal boxes a command shows.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "core/device_database.h"
#include "core/gui/statement_dialog.h"
#include "core/gui/window_return.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/gui/main_window.h"
#include "ide/gui/qt_ui.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/standard_statements.h"
#include "support/dialog_session.h"

namespace trell::testing {

// A main window started as the program starts it, with its program folder in
// a temporary folder that holds a copy of the help file.
struct StartedWindow {
    QTemporaryDir dir;
    gui::QtUi ui;
    Workspace ws = MakeWorkspace(ui);
    std::unique_ptr<gui::MainWindow> window;
    int endRequests = 0;

    explicit StartedWindow(QStringList arguments = {}, const std::function<void(StartedWindow&)>& beforeLoad = {}) {
        QFile::copy(QStringLiteral(TRELL_BINARY_DIR) + "/TrellBasicHelp.html",
                    dir.path() + "/TrellBasicHelp.html");
        window = std::make_unique<gui::MainWindow>(ws, ui);
        window->endProcess = [this] { ++endRequests; };
        if (beforeLoad) beforeLoad(*this);
        gui::StartupOptions o;
        o.appPath = dir.path();
        o.exePath = dir.path() + "/trellbasic";
        o.configDir = dir.path() + "/config";
        o.arguments = arguments;
        window->formLoad(o);
    }
    QString settingsFile() const { return dir.path() + "/CodeTrell.stg"; }
};

// What a modal box showed.
struct SeenBox {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;
};

// How a box is answered: one of its buttons (NoButton: the default button,
// as Enter would), the Esc key, or the box's own close button (a close
// request from the window system, as the title bar's button sends).
struct BoxPress {
    enum class Way { Button, Esc, CloseBox };
    Way way = Way::Button;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    BoxPress(QMessageBox::StandardButton b) : button(b) {}
    static BoxPress esc() { return BoxPress(Way::Esc); }
    static BoxPress closeBox() { return BoxPress(Way::CloseBox); }

private:
    explicit BoxPress(Way w) : way(w) {}
};

// A close request from the window system, as a window's close box or
// Alt+F4 sends it: the event goes to the native window, which hands the
// widget a spontaneous close (QWindow::close would not).
inline void PressCloseBox(QWidget* w) {
    w->winId();
    QCloseEvent e;
    QCoreApplication::sendEvent(w->windowHandle(), &e);
}

// The modal dialog or box a person meets, once the window system has made
// it the active window. A modal widget shows, and is the application's
// modal widget, before it is activated: until then the focus, the keys and
// the shortcuts are still the window's before it, and a box answered then
// leaves its activation to come after it has gone. One never activated is
// given after five seconds, so that a test fails on what it checks rather
// than waiting for ever.
class ActiveModal {
public:
    QWidget* operator()() {
        QWidget* w = QApplication::activeModalWidget();
        if (w != shown_) {
            shown_ = w;
            since_.start();
        }
        return w && (w->isActiveWindow() || since_.elapsed() > 5000) ? w : nullptr;
    }

private:
    QPointer<QWidget> shown_;
    QElapsedTimer since_;
};

// The helpers of AnswerBoxes still waiting for a box.
inline QObject& BoxAnswerers() {
    static QObject* answerers = new QObject(qApp);
    return *answerers;
}

// Answers the next message boxes in turn, each as `presses` says, and tells
// what each showed. Gives up after five seconds without a box.
inline void AnswerBoxes(std::vector<BoxPress> presses, std::function<void(const SeenBox&)> onSeen = {}) {
    auto* timer = new QTimer(&BoxAnswerers());
    auto clock = std::make_shared<QElapsedTimer>();
    auto last = std::make_shared<QPointer<QMessageBox>>();
    auto queue = std::make_shared<std::vector<BoxPress>>(std::move(presses));
    clock->start();
    auto finish = [=] {
        timer->stop();
        timer->deleteLater();
    };
    QObject::connect(timer, &QTimer::timeout, [=, activeModal = ActiveModal()]() mutable {
        auto* box = qobject_cast<QMessageBox*>(activeModal());
        if (!box || box == last->data()) {
            // A box on its way to being activated is not a box that never came.
            auto* showing = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (showing && showing != last->data()) clock->restart();
            if (clock->elapsed() > 5000) finish();
            return;
        }
        const BoxPress press = queue->front();
        queue->erase(queue->begin());
        *last = box;
        clock->restart();
        if (onSeen) {
            SeenBox b;
            b.shown = true;
            b.title = box->windowTitle();
            b.text = box->text();
            b.icon = box->icon();
            b.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
            b.buttons = box->standardButtons();
            onSeen(b);
        }
        const bool done = queue->empty();
        if (done) finish();
        switch (press.way) {
        case BoxPress::Way::Esc: QTest::keyClick(box, Qt::Key_Escape); return;
        case BoxPress::Way::CloseBox: PressCloseBox(box); return;
        case BoxPress::Way::Button: break;
        }
        QAbstractButton* button =
            press.button == QMessageBox::NoButton ? box->defaultButton() : box->button(press.button);
        if (button) button->click();
        else box->reject();
    });
    timer->start(5);
}

inline void AnswerNextBox(BoxPress press, SeenBox* seen = nullptr) {
    AnswerBoxes({press}, [seen](const SeenBox& b) {
        if (seen) *seen = b;
    });
}

// Withdraws the answers to boxes that never came, before what they would
// tell of a box goes out of scope.
inline void StopAnsweringBoxes() { qDeleteAll(BoxAnswerers().findChildren<QTimer*>(Qt::FindDirectChildrenOnly)); }

// Closes the next modal dialog of any kind once it is the active window,
// after `inspect` has looked at it or acted on it; returns it by name.
inline void CloseNextDialog(QString* objectName, const std::function<void(QWidget*)>& inspect = {}) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=, activeModal = ActiveModal()]() mutable {
        QWidget* w = activeModal();
        if (!w) return;
        timer->stop();
        timer->deleteLater();
        if (objectName) *objectName = w->objectName();
        if (inspect) inspect(w);
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    });
    timer->start(5);
}

// Closes every modal dialog that opens while it lives, once it is active,
// and names each one.
struct DialogsOpened {
    QTimer timer;
    QStringList names;
    ActiveModal activeModal;
    DialogsOpened() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(activeModal())) {
                names << d->objectName();
                d->reject();
            }
        });
        timer.start(5);
    }
};

// The activations asked for while it lives.
struct Activations {
    std::vector<std::pair<QWidget*, QWidget*>> asked;
    gui::ActivationWatcher before;
    Activations() {
        before = gui::WatchActivations([this](QWidget* w, QWidget* f) { asked.emplace_back(w, f); });
    }
    ~Activations() { gui::WatchActivations(before); }
};

// The widget the window system hands a key to now: the open pop-up (at its
// focused item) while one is open, else the active window's focus widget.
inline QWidget* KeyReceiver() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

// Types each character where the keys go at that moment.
inline void TypeWhereTheKeysGo(const QString& text) {
    for (QChar c : text)
        if (QWidget* w = KeyReceiver()) QTest::keyClick(w, c.toLatin1());
}

// Saves a picture of a widget when TRELL_SCREENSHOTS names a folder.
inline void Screenshot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("TRELL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(folder + "/" + name + ".png");
}

// Where a widget's text or marks are drawn (its pixels unlike the colour of
// its top left corner), in the window's coordinates; empty when nothing is.
inline QRect InkRect(QWidget* w, QWidget* window) {
    const QImage img = w->grab().toImage();
    const QRgb ground = img.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != ground) ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty()) return {};
    const qreal scale = img.devicePixelRatio();
    return QRect(w->mapTo(window, QPoint(int(ink.x() / scale), int(ink.y() / scale))),
                 QSize(int(ink.width() / scale), int(ink.height() / scale)));
}

// A new program on `pic` at 4 MHz with a few variables of each kind, so the
// dialogs' variable lists are filled.
inline void PrepareDialogProgram(Workspace& ws, const char* pic) {
    NewProgram(ws);
    ws.PicType = pic;
    SetPicType(ws);
    ws.ClockMHz = 4;
    VariablesForm v = VariablesFormFromLists(ws);
    v.txt1 = "b1,b2";
    v.txt2 = "w1,w2";
    v.txt3 = "sb1";
    v.txt4 = "sw1";
    v.txt5 = "f1,f2";
    VariablesOk(ws, v);
}

// Every registered statement dialog once (the first keyword of each kind),
// freshly made as it opens on a program prepared for `pic`; returns how many.
inline int ForEachStatementDialog(const char* pic, const std::function<void(const QString& kind, gui::StatementDialog&)>& visit) {
    const gui::DialogRegistry& dialogs = gui::StandardDialogs();
    const StatementRegistry& statements = StandardStatements();
    int seen = 0;
    for (const StatementRegistry::Row& row : statements.rows()) {
        if (!dialogs.has(row.kind) || row.keyword != statements.rowOfKind(row.kind)->keyword) continue;
        DialogSession s;
        PrepareDialogProgram(s.ws, pic);
        s.start(row.kind.c_str());
        s.make();
        if (!s.dialog) continue;
        visit(QString::fromStdString(row.kind), *s.dialog);
        ++seen;
    }
    return seen;
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace trell::testing
