#pragma once
// The keys of the form's rows as the rest of the window uses them: the bindings the laptop keys
// and the keypad are made from, and the texts that name them for a screen reader, each key in
// the words Qt's own catalogue gives it in the user's language (QKeySequence's native text).
#include "keys/drill_keys.h"
#include "keys/keypad.h"
#include "window/components.h"
#include "window/form.h"

#include <QKeySequence>
#include <QString>

#include <vector>

namespace marbelin {

// A laptop key as the documentation names it: the key, the object name of the button whose
// operation it runs, the object name of the edit box it works in (nullptr: anywhere).
struct DrillKey {
    QKeySequence keys;
    const char* button;
    const char* box;
    bool showsQuestion; // its operation shows a question: the old answer is left selected
};

// The keys made as shortcuts, row by row; plain Return in an edit box, which is the box's own
// returnPressed, is left out.
std::vector<DrillKey> drillKeys();

// Every laptop key of the form, plain Return in a box included, on the window's controls.
std::vector<KeyBinding> keyBindings(const Components& c);

// The keypad digits of the form, each with its row's operation.
std::vector<KeypadKey> keypadKeys();

// A key's name in the user's language ("Strg+R").
QString keyName(QKeyCombination key);

// A row's keys as a screen reader hears them: "Ctrl+R, or keypad 3"; empty: none.
QString keysText(const KeysForm& keys);

// The description a screen reader reads for a row: its own text with the keys it names put in,
// or, for a row with keys of its own and no text, its keys ("Ctrl+R, or keypad 3"). Empty:
// none.
QString describe(const ControlForm& row);

} // namespace marbelin
