/*
 * Picks keypad shortcuts out of the key-downs sent to the window and its watched controls.
 * KeypadFilter sees each event before its receiver does, checks that it is the first receiver,
 * looks the key up in the table and passes the operation to the handler.
 */
#include "keys/keypad.h"

#include <QKeyEvent>
#include <QWidget>

namespace marbelin {

bool isKeypadSymbol(quint32 nativeVirtualKey) {
    constexpr quint32 kKeypadSpace = 0xff80; // XKB_KEY_KP_Space, the first keypad symbol
    constexpr quint32 kKeypadEqual = 0xffbd; // XKB_KEY_KP_Equal, the last
    return nativeVirtualKey >= kKeypadSpace && nativeVirtualKey <= kKeypadEqual;
}

std::optional<Operation> keypadShortcutOf(int key, Qt::KeyboardModifiers modifiers,
                                          quint32 nativeVirtualKey,
                                          std::span<const KeypadKey> keys) {
    // Either sign is enough: a keypad 1 without KeypadModifier passes by its symbol 0xffb1, while
    // the main-row 1, symbol 0x31, stops here.
    if (!(modifiers & Qt::KeypadModifier) && !isKeypadSymbol(nativeVirtualKey))
        return std::nullopt;
    // The first match wins if a digit is listed twice.
    for (const KeypadKey& k : keys)
        if (key == k.digit)
            return k.operation;
    return std::nullopt;
}

std::optional<Operation> keypadShortcutOf(const QKeyEvent& event, std::span<const KeypadKey> keys) {
    return keypadShortcutOf(event.key(), event.modifiers(), event.nativeVirtualKey(), keys);
}

// keys is a view, not a copy: its table must outlive the filter.
KeypadFilter::KeypadFilter(QWidget* window, std::span<const KeypadKey> keys,
                           std::function<void(Operation)> handler)
    : window_(window), keys_(keys), handler_(std::move(handler)) {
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
    // The handler runs before the control receives the digit.
    if (event->type() == QEvent::KeyPress && isFirstReceiver(watched))
        if (auto operation = keypadShortcutOf(*static_cast<QKeyEvent*>(event), keys_))
            handler_(*operation);
    return false;
}

} // namespace marbelin
