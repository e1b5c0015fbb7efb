#include "core/gui/fixed_border.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/gui/window_return.h"

namespace trell::gui {

namespace {

// Shows its window again once the window manager has minimised it.
class KeepShown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            QPointer<QWidget> w = static_cast<QWidget*>(watched);
            if (w->windowState() & Qt::WindowMinimized)
                // Once the window manager's own change has run its course.
                QTimer::singleShot(0, w, [w] {
                    if (!w || !w->isVisible() || !(w->windowState() & Qt::WindowMinimized)) return;
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    ActivateWithFocus(w, w->focusWidget());
                });
        }
        return false;
    }
};

}  // namespace

Qt::WindowFlags FixedBorderFlags(Qt::WindowType type) {
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

void SetFixedBorder(QWidget* window, Qt::WindowType type) {
    window->setWindowFlags(FixedBorderFlags(type));
    // One watcher however often the flags are set.
    if (window->findChild<QObject*>("keepShown", Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new KeepShown(window);
    watcher->setObjectName("keepShown");
    window->installEventFilter(watcher);
}

}  // namespace trell::gui
