#pragma once
// The window's form: every control of the main window in one table, in the order they are
// created (which is their stacking order), each with its object name, place, look, initial
// content, tab order, what a screen reader calls it and what a click on it runs. The window
// is built from it (main_window_layout.cpp), and so are its tab order, its focus ring, the
// controls whose keys reach the keypad shortcuts, its accessible names, descriptions and labels
// (accessible_names.cpp), its click handlers (main_window.cpp) and the names the scenario
// driver knows the controls by.
//
// The object names are the controls' identifiers outside the C++: in drive scripts, in tests
// and for accessibility clients. The C++ reaches each control through the Components member
// that the table names beside it.
#include "controls/names.h"
#include "engine/operation.h"
#include "window/components.h"

#include <QKeyCombination>
#include <QRect>

#include <optional>
#include <span>
#include <string_view>
#include <variant>

class QComboBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QWidget;

namespace marbelin {

// The Components member that holds a control; its type is the kind of control.
using ControlSlot =
    std::variant<QLabel * Components::*, QListView * Components::*, Frame * Components::*,
                 Edit * Components::*, QPlainTextEdit * Components::*, Button * Components::*,
                 QComboBox * Components::*>;

// A fill or text colour: the control's own from the colour scheme, or one the window sets.
// ActiveCaption is a deeper shade of the scheme's selection colour, as title bars have it.
enum class Fill { Own, Navy, ActiveCaption };
enum class Ink { Own, White, Yellow };

// A face of the window (app_setup.h) at a height in pixels; no face: the parent's font.
struct FontForm {
    const char* face = nullptr;
    int pixels = 0;
    bool bold = false;
};

// The keys of a control, beside its caption: its laptop keys (one, or two that are the same key
// to the user, such as Ctrl+Return and Ctrl+Enter), where they work, and its keypad digit. The
// bindings (form_keys.h), the accessible descriptions, the README's and the manual's key tables
// and the scenario driver all read them here.
struct KeysForm {
    QKeyCombination laptop[2] = {};   // Qt::Key_unknown: none
    const char* in = nullptr;         // the object name of the edit box they work in; nullptr:
                                      // anywhere in the window
    Qt::Key keypad = Qt::Key_unknown; // with Num Lock on, from anywhere in the window
};

namespace form {
enum Flag : unsigned {
    InGroup = 1 << 0,         // a child of the button bar Group, else of the client area
    HiddenAtStart = 1 << 1,   // shown later by the drill (Start, Group)
    Border = 1 << 2,          // an edit box with a sunken border
    ReadOnly = 1 << 3,        // an edit box the user cannot type into
    TopAligned = 1 << 4,      // an edit box's text drawn at its top, not centred
    TabStop = 1 << 5,         // reached with Tab; the others only by a click or the arrow keys
    KeysToShortcuts = 1 << 6, // its keys also reach the keypad shortcuts
    InStrip = 1 << 7,         // a child of the command strip behind the button bar
};
} // namespace form

// One control of the form. The table names each field where it sets it and leaves out the
// ones at their defaults.
struct ControlForm {
    const char* name = nullptr; // the object name
    ControlSlot slot;
    QRect bounds;          // in the parent's client area
    const char* text = ""; // caption or initial content
    FontForm font{};
    Fill fill = Fill::Own;
    Ink ink = Ink::Own;
    // The place in the tab order among the controls of the same parent; -1: none, the control
    // takes no focus.
    int tabOrder = -1;
    unsigned flags = 0;
    const char* accessibleName = nullptr; // nullptr: the caption
    // For screen readers; nullptr: none, or for a control with keys the keys (form_keys.h). Its
    // %1, %2, ... are the first laptop keys of the rows describedKeys names, then the keypad
    // digits of the rows describedKeypad names (each a list ending in nullptr).
    const char* description = nullptr;
    const char* const* describedKeys = nullptr;
    const char* const* describedKeypad = nullptr;
    const char* labelledBy = nullptr; // the object name of the control that labels it, or nullptr
    std::optional<Operation> onClick; // what a click, or a key of its own, runs
    KeysForm keys{};
};

std::span<const ControlForm> windowForm();

// The entry of the control with this object name, or nullptr.
const ControlForm* formOf(std::string_view name);

// The control that an entry describes, once the window is built.
QWidget* controlOf(const Components& c, const ControlForm& entry);

} // namespace marbelin
