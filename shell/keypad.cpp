/*
 * Translates Qt key presses into numeric key codes and passes them to one handler. KeypadFilter
 * sees the events of the window and of each watched control, lets through only the first receiver
 * of a press, and calls the handler with the result of virtualKeyOf before the control itself gets
 * the key.
 */
#include "keypad.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace marbelin {

namespace {

// Codes that do not depend on where the key sits.
std::uint16_t commonKeyCode(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    // Shift+Tab arrives from Qt as Backtab, so both give one code.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        break;
    }
    // Qt's values for A to Z are already 65 to 90, so a cast is enough.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) // the codes of the capital letters
        return static_cast<std::uint16_t>(key);
    // F1 is 112, and F24 is 112 + 23 = 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint16_t>(112 + (key - Qt::Key_F1));
    return 0;
}

// Keys of the numeric keypad that send a code of their own.
std::uint16_t keypadCode(int key) {
    // Keypad 3 gives 96 + 3 = 99.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(96 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        // With Num Lock off the keypad sends navigation keys, so End becomes 35 here like the
        // separate End key.
        return commonKeyCode(key);
    }
}

} // namespace

std::uint16_t virtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Tested first because Qt reports the same key for both digit rows: 1 is 97 on the keypad and
    // 49 on the main row.
    if (modifiers & Qt::KeypadModifier)
        return keypadCode(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(48 + (key - Qt::Key_0));
    return commonKeyCode(key);
}

KeypadFilter::KeypadFilter(QWidget* window, std::function<void(std::uint16_t)> handler)
    : window_(window), handler_(std::move(handler)) {
    // The window is watched from the start; controls are added through watch. The pointer is not
    // owned and must stay valid while events arrive.
    window_->installEventFilter(this);
}

void KeypadFilter::watch(QWidget* control) {
    control->installEventFilter(this);
}

bool KeypadFilter::isFirstReceiver(QObject* watched) const {
    QWidget* focus = window_->focusWidget();
    if (watched == window_)
        return focus == nullptr || focus == window_;
    return watched == focus;
}

bool KeypadFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isFirstReceiver(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Runs for auto-repeated presses as well, and with 0 for a key that has no code.
        handler_(virtualKeyOf(key->key(), key->modifiers()));
    }
    return false;
}

} // namespace marbelin
