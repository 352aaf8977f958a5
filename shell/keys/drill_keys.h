#pragma once
// The keys that run the drill from a keyboard without a numeric keypad, on top of the keypad
// shortcuts and without changing what any other key does. DrillKeys owns the key bindings, which
// the window makes from its form's rows (form_keys.h lists them); each key presses its button's
// operation through the window's press entry, exactly as a click on it would. A key does nothing
// while its button is hidden or disabled, so each works exactly in the stages where its button
// can be clicked. Return and Ctrl+Return belong to the two edit boxes only: on a focused button
// they still click that button. None of the keys is one that Qt's line edit acts on, under any of
// its keyboard schemes.
//
// The keyboard user's hands stay on the answer: once a key has pressed its button, the focus is
// in the answer box, and a key that shows another question leaves the old answer there
// selected, so that the next answer is typed over it (the entry does that, for Way::LaptopKey).
// A click or a keypad key moves neither.
#include "engine/operation.h"
#include "keys/press_entry.h"

#include <QKeySequence>
#include <QObject>

#include <span>

class QLineEdit;
class QPushButton;

namespace marbelin {

// One key of a button: where it works (an edit box, or nullptr: anywhere in the window).
struct KeyBinding {
    QKeySequence keys;
    QPushButton* button;
    QLineEdit* box;
};

class DrillKeys : public QObject {
  public:
    // Plain Return in a box is the box's own returnPressed (keypad Enter included); every other
    // key is a shortcut. entry is the window's.
    DrillKeys(std::span<const KeyBinding> bindings, PressEntry& entry);

  private:
    void press(QPushButton* button);

    PressEntry& entry_;
};

} // namespace marbelin
