#pragma once
// The key-down path of the window: which key events are the drill's keypad shortcuts, and one
// filter that routes the key-downs of the window and of the controls that carry the handler to
// them, without consuming them.
#include "engine/drill.h"

#include <QObject>
#include <Qt>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace marbelin {

// Whether a native virtual key is an XKB key symbol of the numeric keypad (KP_Space to
// KP_Equal, 0xff80 to 0xffbd). Both the xcb and the Wayland platform report a key's XKB symbol
// as its native virtual key; other platforms report 0 or their own codes, all below 0xff80.
bool isKeypadSymbol(quint32 nativeVirtualKey);

// The shortcut of a key-down: keypad 1, 2 and 3 with Num Lock on are the answer check, the
// override and nextRandom, whatever Ctrl, Alt or Shift are held; every other key is none (the
// main-row digits, the other keypad keys, and keypad 1 to 3 with Num Lock off, which send End,
// Down and Page Down). A key is on the keypad when Qt says so (KeypadModifier, which xcb sets)
// or when its key symbol is a keypad symbol (Qt 6.4's Wayland platform leaves the modifier
// out but reports the symbol).
std::optional<Shortcut> keypadShortcutOf(int key, Qt::KeyboardModifiers modifiers,
                                         quint32 nativeVirtualKey);
std::optional<Shortcut> keypadShortcutOf(const QKeyEvent& event);

// Installed on the window and on each control that carries the handler. A key-down runs the
// handler only at the control it was sent to, not again as Qt passes an unused key on to the
// parents; the window's own registration runs only while the window itself has the focus.
// The event always goes on to the control, so a digit still lands in an edit box.
class KeypadFilter : public QObject {
  public:
    KeypadFilter(QWidget* window, std::function<void(Shortcut)> handler);
    void watch(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isFirstReceiver(QObject* watched) const;

    QWidget* window_;
    std::function<void(Shortcut)> handler_;
};

} // namespace marbelin
