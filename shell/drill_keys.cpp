#include "drill_keys.h"

#include "main_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace marbelin {

const std::vector<DrillKey>& drillKeys() {
    static const std::vector<DrillKey> keys = {
        {QKeySequence(Qt::CTRL | Qt::Key_Return), "Override", "Ans"},
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), "Override", "Ans"},
        {QKeySequence(Qt::CTRL | Qt::Key_N), "Next", nullptr},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "Button2", nullptr},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Button3", nullptr},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Start", nullptr},
    };
    return keys;
}

DrillKeys::DrillKeys(const Components& c, std::function<void(QPushButton*)> press)
    : press_(std::move(press)) {
    for (const DrillKey& key : drillKeys())
        bind(c.canvas->findChild<QPushButton*>(key.button), key.keys,
             key.box ? c.canvas->findChild<QWidget*>(key.box) : nullptr);
    bindReturn(c.Ans, c.Answer);
    bindReturn(c.Skip, c.skipToButton);
}

// A window-wide shortcut belongs to its button: Qt offers it only while that button is shown
// and enabled, so Ctrl+O reaches whichever of Open Quiz File and Start is on screen, and never
// both. One for an edit box belongs to the box and works while it has the focus.
void DrillKeys::bind(QPushButton* button, const QKeySequence& keys, QWidget* box) {
    auto* shortcut = new QShortcut(keys, box ? box : button);
    shortcut->setContext(box ? Qt::WidgetShortcut : Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, button] { pressIfShown(button); });
}

// The box keeps every other key; Return and keypad Enter, which it has no use for, press the
// button.
void DrillKeys::bindReturn(QLineEdit* box, QPushButton* button) {
    QObject::connect(box, &QLineEdit::returnPressed, this,
                     [this, button] { pressIfShown(button); });
}

void DrillKeys::pressIfShown(QPushButton* button) {
    if (button->isVisible() && button->isEnabled())
        press_(button);
}

} // namespace marbelin
