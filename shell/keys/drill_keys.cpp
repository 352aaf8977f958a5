#include "keys/drill_keys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace marbelin {

// A window-wide shortcut belongs to its button: Qt offers it only while that button is shown
// and enabled, so Ctrl+O reaches whichever of Open Quiz File and Start is on screen, and never
// both. One for an edit box belongs to the box and works while it has the focus. The box keeps
// every other key; Return and keypad Enter, which it has no use for, press the button.
DrillKeys::DrillKeys(std::span<const KeyBinding> bindings, PressEntry& entry) : entry_(entry) {
    for (const KeyBinding& b : bindings) {
        QPushButton* button = b.button;
        if (b.box && b.keys == QKeySequence(Qt::Key_Return)) {
            QObject::connect(b.box, &QLineEdit::returnPressed, this,
                             [this, button] { press(button); });
            continue;
        }
        auto* shortcut = new QShortcut(b.keys, b.box ? static_cast<QWidget*>(b.box) : button);
        shortcut->setContext(b.box ? Qt::WidgetShortcut : Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, button] { press(button); });
    }
}

void DrillKeys::press(QPushButton* button) {
    if (const auto operation = operationOf(button))
        entry_.press(*operation, button, PressEntry::Way::LaptopKey);
}

} // namespace marbelin
