#pragma once
// Helpers for the window tests: a started main window in a folder of its own,
// and answering the modal boxes a command shows.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "core/workspace.h"
#include "ide/gui/main_window.h"
#include "ide/gui/qt_ui.h"

namespace trell::testing {

// A main window started as the program starts it, with its program folder in
// a temporary folder that holds a copy of the help file.
struct StartedWindow {
    QTemporaryDir dir;
    gui::QtUi ui;
    Workspace ws{ui};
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
};

// Answers the next message boxes in turn, pressing one button in each
// (NoButton: the box's default button, as Enter would), and tells what each
// showed. Gives up after five seconds without a box.
inline void AnswerBoxes(std::vector<QMessageBox::StandardButton> presses,
                        std::function<void(const SeenBox&)> onSeen = {}) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    auto* last = new QPointer<QMessageBox>;
    auto* queue = new std::vector<QMessageBox::StandardButton>(std::move(presses));
    clock->start();
    auto finish = [=] {
        timer->stop();
        timer->deleteLater();
        delete clock;
        delete last;
        delete queue;
    };
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last->data()) {
            if (clock->elapsed() > 5000) finish();
            return;
        }
        const QMessageBox::StandardButton press = queue->front();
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
            onSeen(b);
        }
        QAbstractButton* button = press == QMessageBox::NoButton ? box->defaultButton() : box->button(press);
        const bool done = queue->empty();
        if (done) finish();
        if (button) button->click();
        else box->reject();
    });
    timer->start(5);
}

inline void AnswerNextBox(QMessageBox::StandardButton press, SeenBox* seen = nullptr) {
    AnswerBoxes({press}, [seen](const SeenBox& b) {
        if (seen) *seen = b;
    });
}

// Closes the next modal dialog of any kind once it shows; returns it by name.
inline void CloseNextDialog(QString* objectName, const std::function<void(QWidget*)>& inspect = {}) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = QApplication::activeModalWidget();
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

// Saves a picture of a widget when TRELL_SCREENSHOTS names a folder.
inline void Screenshot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("TRELL_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(folder + "/" + name + ".png");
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
