#pragma once
// The key-down path of the window: which key events are the drill's keypad shortcuts, and one
// filter that routes the key-downs of the window and of the controls that carry the handler to
// them, without consuming them. Which digit runs which operation is the window's (its form's rows).
#include "engine/operation.h"

#include <QObject>
#include <Qt>

#include <functional>
#include <optional>
#include <span>

class QKeyEvent;
class QWidget;

namespace marbelin {

// Whether a native virtual key is an XKB key symbol of the numeric keypad (KP_Space to
// KP_Equal, 0xff80 to 0xffbd). Both the xcb and the Wayland platform report a key's XKB symbol
// as its native virtual key; other platforms report 0 or their own codes, all below 0xff80.
bool isKeypadSymbol(quint32 nativeVirtualKey);

// A keypad key with Num Lock on (its digit, Qt::Key_1) and the operation it runs.
struct KeypadKey {
    Qt::Key digit;
    Operation operation;
};

// The operation of a key-down: a keypad digit of keys, with Num Lock on, whatever Ctrl, Alt or
// Shift are held; every other key is none (the main-row digits, the other keypad keys, and the
// keypad digits with Num Lock off, which send End, Down, Page Down and the like). A key is on the
// keypad when Qt says so (KeypadModifier, which xcb sets) or when its key symbol is a keypad
// symbol (Qt 6.4's Wayland platform leaves the modifier out but reports the symbol).
std::optional<Operation> keypadShortcutOf(int key, Qt::KeyboardModifiers modifiers,
                                          quint32 nativeVirtualKey,
                                          std::span<const KeypadKey> keys);
std::optional<Operation> keypadShortcutOf(const QKeyEvent& event, std::span<const KeypadKey> keys);

// Installed on the window and on each control that carries the handler. A key-down runs the
// handler only at the control it was sent to, not again as Qt passes an unused key on to the
// parents; the window's own registration runs only while the window itself has the focus.
// The event always goes on to the control, so a digit still lands in an edit box.
class KeypadFilter : public QObject {
  public:
    KeypadFilter(QWidget* window, std::span<const KeypadKey> keys,
                 std::function<void(Operation)> handler);
    void watch(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isFirstReceiver(QObject* watched) const;

    QWidget* window_;
    std::span<const KeypadKey> keys_;
    std::function<void(Operation)> handler_;
};

} // namespace marbelin
