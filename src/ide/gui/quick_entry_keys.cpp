#include "ide/gui/quick_entry_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "ide/quick_entry.h"

namespace trell::gui {

namespace {

// The digit row by its X keycodes (evdev codes + 8), so that a shifted digit
// key is known whatever symbol the layout puts on it.
int DigitRowFromScanCode(quint32 scanCode) {
    static const bool evdev = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == "xcb" || platform.startsWith("wayland");
    }();
    if (!evdev || scanCode < 10 || scanCode > 19) return 0;
    return scanCode == 19 ? keys::kDigit0 : keys::kDigit0 + static_cast<int>(scanCode) - 9;
}

int KeypadCode(int qtKey) {
    using namespace keys;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return kNumpadStar;
    case Qt::Key_Plus: return kNumpadPlus;
    case Qt::Key_Minus: return kNumpadMinus;
    case Qt::Key_Period:
    case Qt::Key_Comma: return kNumpadPoint;
    case Qt::Key_Slash: return kNumpadSlash;
    case Qt::Key_Enter:
    case Qt::Key_Return: return kEnter;
    case Qt::Key_Insert: return kInsert;
    case Qt::Key_Delete: return kDelete;
    default: return 0;
    }
}

int MainKeyboardCode(int qtKey) {
    using namespace keys;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kDigit0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kLetterA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Escape: return kEsc;
    case Qt::Key_Space: return kSpace;
    case Qt::Key_Insert: return kInsert;
    case Qt::Key_Delete: return kDelete;
    // The shifted symbols of the digit row, where a US keyboard has them.
    case Qt::Key_ParenRight: return kDigit0;
    case Qt::Key_Exclam: return kDigit0 + 1;
    case Qt::Key_At: return kDigit0 + 2;
    case Qt::Key_NumberSign: return kDigit0 + 3;
    case Qt::Key_Dollar: return kDigit0 + 4;
    case Qt::Key_Percent: return kDigit0 + 5;
    case Qt::Key_AsciiCircum: return kDigit0 + 6;
    case Qt::Key_Ampersand: return kDigit0 + 7;
    case Qt::Key_Asterisk: return kDigit0 + 8;
    case Qt::Key_ParenLeft: return kDigit0 + 9;
    // Both symbols of the four keys the quick command takes whatever the modifiers.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return kColonKey;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return kEqualsKey;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return kUnderscoreKey;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return kQuoteKey;
    default: return 0;
    }
}

}  // namespace

HandlerKey ToHandlerKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    HandlerKey k;
    if (modifiers & Qt::ShiftModifier) k.shift += keys::kShift;
    if (modifiers & Qt::ControlModifier) k.shift += keys::kCtrl;
    if (modifiers & Qt::AltModifier) k.shift += keys::kAlt;
    if (modifiers & Qt::KeypadModifier) {
        k.code = KeypadCode(qtKey);
        return k;
    }
    if (const int digit = DigitRowFromScanCode(nativeScanCode)) {
        k.code = digit;
        return k;
    }
    k.code = MainKeyboardCode(qtKey);
    return k;
}

HandlerKey ToHandlerKey(const QKeyEvent& event) {
    return ToHandlerKey(event.key(), event.modifiers(), event.nativeScanCode());
}

}  // namespace trell::gui
