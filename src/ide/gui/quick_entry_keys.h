#pragma once
#include <Qt>

class QKeyEvent;

namespace trell::gui {

// A key as the main window's key handler sees it: the Windows virtual-key
// code of the physical key and the shift state (1 Shift, 2 Ctrl, 4 Alt).
struct HandlerKey {
    int code = 0;  // 0: a key the handler does not know
    int shift = 0;
};

// The one place where the toolkit's key events become the handler's key
// codes. Keys are taken by their place on the keyboard: the digit row gives
// its digit whatever the modifiers (Shift+9 is code 57 with Shift), the
// ";:", "=+", "-_" and "'"" keys give their code with or without Shift, the
// numeric keypad has codes of its own, and both Enter keys are 13.
HandlerKey ToHandlerKey(const QKeyEvent& event);
HandlerKey ToHandlerKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);

}  // namespace trell::gui
