#include "window/form_keys.h"

#include "controls/texts.h"
#include "engine/messages.h"

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <string_view>
#include <vector>

namespace marbelin {

namespace {

bool has(QKeyCombination key) {
    return key.key() != Qt::Key_unknown;
}

// Plain Return in an edit box: the box's own returnPressed, not a shortcut.
bool isBoxReturn(const KeysForm& keys, QKeyCombination key) {
    return keys.in && key == QKeyCombination(Qt::Key_Return);
}

const ControlForm& rowOf(const char* name) {
    return *formOf(name);
}

// Where a row's keys work, as its description says it: the answer box, the number box.
const char* placePattern(const char* box) {
    if (!box)
        return nullptr;
    if (std::string_view(box) == "Ans")
        // TRANSLATORS: %1 a key, or two that do the same, as Qt names them in your language.
        return N_("%1 in the answer box");
    // TRANSLATORS: %1 a key as Qt names it in your language; the box beside Skip To.
    return N_("%1 in the number box");
}

} // namespace

// "Ctrl+Return or Ctrl+Enter in the answer box, or keypad 2".
QString keysText(const KeysForm& keys) {
    QString laptop;
    QString last;
    for (QKeyCombination key : keys.laptop) {
        // Two keys that the language names alike (Italian: Invio for Return and Enter) are
        // named once.
        if (!has(key) || keyName(key) == last)
            continue;
        last = keyName(key);
        // TRANSLATORS: two keys that do the same, as Qt names them in your language
        // (Ctrl+Return, Ctrl+Enter).
        laptop = laptop.isEmpty() ? keyName(key) : trFormat(N_("%1 or %2"), {laptop, keyName(key)});
    }
    if (const char* place = placePattern(keys.in); place && !laptop.isEmpty())
        laptop = trFormat(place, {laptop});
    if (keys.keypad == Qt::Key_unknown)
        return laptop;
    // TRANSLATORS: %1 a digit of the numeric keypad, pressed with Num Lock on.
    const QString keypad = trFormat(N_("keypad %1"), {keyName(keys.keypad)});
    // TRANSLATORS: a button's keys: %1 its laptop keys ("Ctrl+R"), %2 its keypad key
    // ("keypad 3").
    return laptop.isEmpty() ? keypad : trFormat(N_("%1, or %2"), {laptop, keypad});
}

QString keyName(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

std::vector<DrillKey> drillKeys() {
    std::vector<DrillKey> keys;
    for (const ControlForm& row : windowForm())
        for (QKeyCombination key : row.keys.laptop)
            if (has(key) && !isBoxReturn(row.keys, key))
                keys.push_back({QKeySequence(key), row.name, row.keys.in,
                                row.onClick && showsQuestion(*row.onClick)});
    return keys;
}

std::vector<KeyBinding> keyBindings(const Components& c) {
    std::vector<KeyBinding> bindings;
    for (const ControlForm& row : windowForm())
        for (QKeyCombination key : row.keys.laptop)
            if (has(key))
                bindings.push_back({QKeySequence(key), static_cast<QPushButton*>(controlOf(c, row)),
                                    row.keys.in
                                        ? static_cast<QLineEdit*>(controlOf(c, rowOf(row.keys.in)))
                                        : nullptr});
    return bindings;
}

std::vector<KeypadKey> keypadKeys() {
    std::vector<KeypadKey> keys;
    for (const ControlForm& row : windowForm())
        if (row.keys.keypad != Qt::Key_unknown && row.onClick)
            keys.push_back({row.keys.keypad, *row.onClick});
    return keys;
}

QString describe(const ControlForm& row) {
    if (!row.description)
        return keysText(row.keys);
    std::vector<std::string> keys;
    for (const char* const* name = row.describedKeys; name && *name; ++name)
        keys.push_back(keyName(rowOf(*name).keys.laptop[0]).toStdString());
    for (const char* const* name = row.describedKeypad; name && *name; ++name)
        keys.push_back(keyName(rowOf(*name).keys.keypad).toStdString());
    if (keys.empty())
        return trText(row.description);
    return QString::fromStdString(messages::format(messages::tr(row.description), keys));
}

} // namespace marbelin
