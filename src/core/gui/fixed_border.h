#pragma once
// The frame of a window with a fixed border (the statement dialogs and the
// other dialogs that keep the size their controls need).
#include <Qt>

class QWidget;

namespace trell::gui {

// What such a window asks of the window manager: a title bar with a close
// button only, no minimise or maximise button. `type` is Qt::Dialog, or
// Qt::Tool for a window without a taskbar entry.
Qt::WindowFlags FixedBorderFlags(Qt::WindowType type = Qt::Dialog);

// Gives `window` those flags (before it is shown). A window manager that
// offers a minimise button all the same (openbox does for every dialog)
// takes the windows the dialog belongs to down with it, and no key brings
// them back: the window is then shown again at once.
void SetFixedBorder(QWidget* window, Qt::WindowType type = Qt::Dialog);

}  // namespace trell::gui
