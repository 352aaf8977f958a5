#pragma once
// PressEntry: the one way in of every press of the window's operations, whatever delivers it (a
// click, the keypad, a laptop key, assistive technology's action). The window is the entry; the
// rooms that deliver presses know only this interface, and find it from the control pressed.
// Also records on each control the operation it stands for. Owns nothing.
#include "engine/operation.h"

#include <optional>

class QWidget;

namespace marbelin {

class PressEntry {
  public:
    // How a press arrived. A laptop key leaves the focus in the answer box (drill_keys.h);
    // Program: the program itself runs the operation (a file named on its command line).
    enum class Way { Click, Keypad, LaptopKey, Accessible, Program };

    // Runs operation if the gate admits the press: control is the control that stands for it
    // (a button; nullptr for the keypad, which works from anywhere), and it must take input
    // (input_gate.h) while no other operation is running. The one place that rule is checked.
    virtual void press(Operation operation, QWidget* control, Way way) = 0;

  protected:
    ~PressEntry() = default;
};

// The entry of the window that holds control, or nullptr when that window is none.
PressEntry* pressEntryOf(const QWidget* control);

// The operation a control stands for, as the window records it on the control.
void setOperationOf(QWidget* control, Operation operation);
std::optional<Operation> operationOf(const QWidget* control);

} // namespace marbelin
