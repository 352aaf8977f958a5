#pragma once
// The key-down path of the window: Qt key events become the virtual-key codes the drill's
// FormKeyDown understands, and one filter routes the key-downs of the window and of the
// controls that carry the handler to it, without consuming them.
#include <QObject>
#include <Qt>

#include <cstdint>
#include <functional>

class QWidget;

namespace marbelin {

// The virtual-key code of a key: keypad 0 to 9 with Num Lock on are 96 to 105, the keypad with
// Num Lock off sends the codes of the navigation keys (End 35, Down 40, Page Down 34, ...), the
// main-row digits are 48 to 57 and letters 65 to 90. Ctrl, Alt and Shift held do not change
// the code. 0 for a key that has none here.
std::uint16_t virtualKeyOf(int key, Qt::KeyboardModifiers modifiers);

// Installed on the window and on each control that carries the handler. A key-down runs the
// handler only at the control it was sent to, not again as Qt passes an unused key on to the
// parents; the window's own registration runs only while the window itself has the focus.
// The event always goes on to the control, so a digit still lands in an edit box.
class KeypadFilter : public QObject {
  public:
    KeypadFilter(QWidget* window, std::function<void(std::uint16_t)> handler);
    void watch(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isFirstReceiver(QObject* watched) const;

    QWidget* window_;
    std::function<void(std::uint16_t)> handler_;
};

} // namespace marbelin
