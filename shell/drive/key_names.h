#pragma once
// The key names of the driver's "key" command, as the Qt key and modifiers the keyboard sends.
#include <Qt>

#include <optional>
#include <string_view>

namespace marbelin::drive {

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// KP0..KP9 (keypad, Num Lock on), KPEnd, KPDown, KPPageDown (keypad 1 to 3, Num Lock off),
// KPEnter, 0..9, the letters A..Z, Tab, BackTab, Return, Space, Escape, Up, Down, Left, Right,
// each optionally behind any of "Ctrl+", "Shift+" and "Alt+", in any order.
std::optional<KeyStroke> parseKeyName(std::string_view name);

} // namespace marbelin::drive
