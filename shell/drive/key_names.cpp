/*
 * Turns a key name from a script into a Qt key with its modifiers: the modifier prefixes are
 * peeled off first, then what is left is matched as a single character, as a keypad digit and last
 * against a fixed table.
 */
#include "drive/key_names.h"

#include <string>
#include <utility>

namespace marbelin::drive {

std::optional<KeyStroke> parseKeyName(std::string_view name) {
    Qt::KeyboardModifiers modifiers;
    // The modifiers in any order, each once: "Ctrl+Shift+L" as "Shift+Ctrl+L".
    static const std::pair<std::string_view, Qt::KeyboardModifier> prefixes[] = {
        {"Ctrl+", Qt::ControlModifier}, {"Shift+", Qt::ShiftModifier}, {"Alt+", Qt::AltModifier}};
    // Repeats until a pass strips nothing, which frees the order. A repeated prefix stays in the
    // name and matches nothing: "Ctrl+Ctrl+A" leaves "Ctrl+A".
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, modifier] : prefixes)
            if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
                !(modifiers & modifier)) {
                modifiers |= modifier;
                name.remove_prefix(prefix.size());
                found = true;
            }
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return KeyStroke{static_cast<Qt::Key>(Qt::Key_0 + (name[0] - '0')), modifiers};
    // Capitals only: "a" gives no key.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return KeyStroke{static_cast<Qt::Key>(Qt::Key_A + (name[0] - 'A')), modifiers};
    // Qt gives keypad digits the same key codes as the main row, so only the keypad modifier tells
    // "KP5" from "5".
    if (name.size() == 3 && name.substr(0, 2) == "KP" && name[2] >= '0' && name[2] <= '9')
        return KeyStroke{static_cast<Qt::Key>(Qt::Key_0 + (name[2] - '0')),
                         modifiers | Qt::KeypadModifier};
    struct Named {
        std::string_view name;
        Qt::Key key;
        Qt::KeyboardModifiers extra;
    };
    static const Named named[] = {
        {"KPEnd", Qt::Key_End, Qt::KeypadModifier},
        {"KPDown", Qt::Key_Down, Qt::KeypadModifier},
        {"KPPageDown", Qt::Key_PageDown, Qt::KeypadModifier},
        {"Tab", Qt::Key_Tab, {}},
        {"BackTab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Return", Qt::Key_Return, {}},
        {"KPEnter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, {}},
        {"Escape", Qt::Key_Escape, {}},
        {"Up", Qt::Key_Up, {}},
        {"Down", Qt::Key_Down, {}},
        {"Left", Qt::Key_Left, {}},
        {"Right", Qt::Key_Right, {}},
    };
    // The entry's own modifiers join those of the prefixes: "Ctrl+KPEnter" gives Key_Enter with
    // Control and Keypad.
    for (const Named& n : named)
        if (n.name == name)
            return KeyStroke{n.key, modifiers | n.extra};
    return std::nullopt;
}

} // namespace marbelin::drive
