#include "core/gui/window_return.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/gui/fixed_border.h"

namespace trell::gui {

namespace {
ActivationWatcher& Watcher() {
    static ActivationWatcher watcher;
    return watcher;
}

// Room for a title bar's buttons (close, maximise, minimise and the window
// menu) and the gaps around the title, in lines of the application's font.
constexpr int kTitleBarButtonLines = 6;

// Window managers draw a title in about the application's font; the box's
// layout alone fits its message only, which cuts a long title.
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty()) return;
    const QFontMetrics fm(QApplication::font());
    const QMargins m = grid->contentsMargins();
    const int least = fm.horizontalAdvance(box.windowTitle()) + kTitleBarButtonLines * fm.height();
    const int room = least - m.left() - m.right();
    // A spacer across every column under the buttons: the box measures its
    // width from its layout, so the room is kept whatever the message is.
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Runs `then` once, when `w` is hidden (closed or destroyed).
class WhenHidden : public QObject {
public:
    WhenHidden(QWidget* w, std::function<void()> then) : QObject(w), then_(std::move(then)) { w->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide && then_) {
            watched->removeEventFilter(this);
            deleteLater();
            std::exchange(then_, {})();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// The first of the box's owners still shown gets the keys back. A box or
// dialog opened meanwhile keeps them while it shows (activating a window
// under it would take them from it); they come back when it has gone.
void GiveKeysBack(const std::vector<QPointer<QWidget>>& owners) {
    if (QWidget* modal = QApplication::activeModalWidget())
        if (std::none_of(owners.begin(), owners.end(), [modal](const QPointer<QWidget>& w) { return w == modal; })) {
            new WhenHidden(modal, [owners] { QTimer::singleShot(0, qApp, [owners] { GiveKeysBack(owners); }); });
            return;
        }
    for (const QPointer<QWidget>& w : owners)
        if (w && w->isVisible()) {
            ActivateWithFocus(w, w->focusWidget());
            return;
        }
}
}  // namespace

void ActivateWithFocus(QWidget* window, QWidget* focus) {
    if (!window) return;
    if (Watcher()) Watcher()(window, focus);
    window->raise();
    window->activateWindow();
    if (focus && focus->window() == window && focus->isEnabled() && focus->isVisible())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

ActivationWatcher WatchActivations(ActivationWatcher watcher) {
    std::swap(Watcher(), watcher);
    return watcher;
}

int ExecMessageBox(QMessageBox& box) {
    SetFixedBorder(&box);
    FitTitle(box);
    // The window that raised the box, then the windows it belongs to.
    std::vector<QPointer<QWidget>> owners;
    for (QWidget* w = box.parentWidget(); w; w = w->window()->parentWidget()) owners.emplace_back(w->window());
    const int result = box.exec();
    if (!owners.empty()) {
        // Asked once what the box's answer set off has run: a dialog that
        // closes on it (a refused entry) hands the keys to the window it
        // belongs to, with the widget the focus went to there.
        QTimer::singleShot(0, qApp, [owners] { GiveKeysBack(owners); });
    }
    return result;
}

}  // namespace trell::gui
