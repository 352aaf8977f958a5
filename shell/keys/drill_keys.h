#pragma once
// The keys that run the drill from a keyboard without a numeric keypad, on top of the keypad
// shortcuts and without changing what any other key does. DrillKeys owns the key bindings; each
// key presses a button through the window's press path, exactly as a click on it would:
//   Return or keypad Enter in the answer box   Answer
//   Ctrl+Return or Ctrl+Enter in the answer box Override
//   Return or keypad Enter in the number box   Skip To:
//   Ctrl+N                                     Next
//   Ctrl+R                                     Next Rand
//   Ctrl+L                                     List Wrong
//   Ctrl+Shift+L                               Do Wrong
//   Ctrl+Shift+N                               Continue
//   Ctrl+O                                     Open Quiz File, and Start once a file is chosen
// A key does nothing while its button is hidden or disabled, so each works exactly in the
// stages where its button can be clicked. Return and Ctrl+Return belong to the two edit boxes
// only: on a focused button they still click that button. None of the keys is one that Qt's
// line edit acts on, under any of its keyboard schemes.
//
// The keyboard user's hands stay on the answer: once a key has pressed its button, the focus is
// in the answer box, and a key that shows another question leaves the old answer there
// selected, so that the next answer is typed over it. A click or a keypad key moves neither.
#include <QKeySequence>
#include <QObject>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace marbelin {

// A key binding, as the documentation and the accessible descriptions name it.
struct DrillKey {
    QKeySequence keys;
    const char* button; // the object name of the button it presses
    const char* box;    // the object name of the edit box it works in, or nullptr: anywhere
    bool showsQuestion; // the button shows a question: the old answer is left selected
};

// The bindings made as shortcuts (plain Return in the two edit boxes is the boxes' own
// returnPressed).
const std::vector<DrillKey>& drillKeys();

class DrillKeys : public QObject {
  public:
    // The buttons and boxes are found by their object names among the children of controls.
    // admits is the window's gate; press runs a button as a click on it would, and is handed
    // only shown, enabled buttons that the gate admits.
    DrillKeys(QWidget* controls, std::function<bool(const QWidget*)> admits,
              std::function<void(QPushButton*)> press);

  private:
    void bind(QPushButton* button, const QKeySequence& keys, QWidget* box, bool showsQuestion);
    void bindReturn(QLineEdit* box, QPushButton* button, bool showsQuestion);
    void pressIfShown(QPushButton* button, bool showsQuestion);

    QLineEdit* answerBox_;
    std::function<bool(const QWidget*)> admits_;
    std::function<void(QPushButton*)> press_;
};

} // namespace marbelin
