#pragma once
// Giving a window back the keyboard after a box it raised: under a window
// manager the window that raised a modal box is not always activated again
// when the box closes, and the keys then go nowhere until a click.
#include <functional>

class QMessageBox;
class QWidget;

namespace trell::gui {

// Asks the window system to activate `window` (brought to the front) and
// gives `focus`, one of its widgets, the keyboard focus.
void ActivateWithFocus(QWidget* window, QWidget* focus);

// Sees every activation asked through ActivateWithFocus (tests watch that it
// is asked for; the window system decides whether it is granted). Returns the
// watcher it replaces; an empty one stops watching.
using ActivationWatcher = std::function<void(QWidget* window, QWidget* focus)>;
ActivationWatcher WatchActivations(ActivationWatcher watcher);

// Shows a message box modally, framed as a fixed-border dialog. It is at
// least wide enough for its title in the application's font and the title
// bar's buttons. When it has closed and what its answer set off has run, the
// window that raised it (its parent's window) is activated again with its
// focus widget; when that window has closed meanwhile, the window it
// belonged to is. A box or dialog opened meanwhile keeps the keys: the window
// gets them once that has closed.
int ExecMessageBox(QMessageBox& box);

}  // namespace trell::gui
