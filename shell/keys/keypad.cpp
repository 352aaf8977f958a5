#include "keys/keypad.h"

#include <QKeyEvent>
#include <QWidget>

namespace marbelin {

bool isKeypadSymbol(quint32 nativeVirtualKey) {
    constexpr quint32 kKeypadSpace = 0xff80; // XKB_KEY_KP_Space, the first keypad symbol
    constexpr quint32 kKeypadEqual = 0xffbd; // XKB_KEY_KP_Equal, the last
    return nativeVirtualKey >= kKeypadSpace && nativeVirtualKey <= kKeypadEqual;
}

std::optional<Shortcut> keypadShortcutOf(int key, Qt::KeyboardModifiers modifiers,
                                         quint32 nativeVirtualKey) {
    if (!(modifiers & Qt::KeypadModifier) && !isKeypadSymbol(nativeVirtualKey))
        return std::nullopt;
    switch (key) {
    case Qt::Key_1:
        return Shortcut::Answer;
    case Qt::Key_2:
        return Shortcut::Override;
    case Qt::Key_3:
        return Shortcut::NextRandom;
    default:
        return std::nullopt;
    }
}

std::optional<Shortcut> keypadShortcutOf(const QKeyEvent& event) {
    return keypadShortcutOf(event.key(), event.modifiers(), event.nativeVirtualKey());
}

KeypadFilter::KeypadFilter(QWidget* window, std::function<void(Shortcut)> handler)
    : window_(window), handler_(std::move(handler)) {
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
    if (event->type() == QEvent::KeyPress && isFirstReceiver(watched))
        if (auto shortcut = keypadShortcutOf(*static_cast<QKeyEvent*>(event)))
            handler_(*shortcut);
    return false;
}

} // namespace marbelin
