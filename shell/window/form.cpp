/*
 * Holds the window's layout as data, one table entry per control, and finds entries and their
 * controls. Code that works on the whole window walks windowForm and calls controlOf to get from
 * an entry to the live control in a Components. Entries refer to one another by name, not by
 * member: labelledBy, in and the key lists hold strings such as "Button2", whose member is
 * nextRandomButton. Renaming an entry therefore means changing each string that mentions it. Start
 * and Button3 lie at the same spot and share Ctrl+O, with Start hidden at first.
 */
#include "window/form.h"

#include "controls/names.h"
#include "engine/messages.h"
#include "window/fonts.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>

namespace marbelin {

namespace {

using namespace form;
using C = Components;
using O = Operation;

// Takes no weight, so an entry that needs bold text uses verdana. The face is the name the window
// asks for, not an installed font: installFontSubstitutes decides what is drawn in its place.
constexpr FontForm sansSerif(int pixels) {
    return {kSansSerifFace, pixels, false};
}
// Regular weight unless asked otherwise: verdana(15) gives the question its plain text,
// verdana(19, true) the stored answer its bold one.
constexpr FontForm verdana(int pixels, bool bold = false) {
    return {kVerdanaFace, pixels, bold};
}

// The keys the answer box's description names, and the keypad digits the button bar's names.
constexpr const char* kAnswerBoxKeys[] = {"Answer", "Override", "Next",     "Button2",
                                          "Wrong",  "DoWrong",  "Continue", nullptr};
// Order matters here and in the list above, since each name fills the placeholder at its position:
// "Answer" gives %1, keypad 1; "Override" %2, keypad 2; "Button2" %3, keypad 3. A change of order
// must be matched in the description's text. nullptr closes the list, so a new name goes before
// it.
constexpr const char* kKeypadButtons[] = {"Answer", "Override", "Button2", nullptr};
// Button1 is the Skip To button. Its key is Return, valid in the Skip box, and that is the %1 of
// the box's description.
constexpr const char* kNumberBoxKeys[] = {"Button1", nullptr};

// Qt tells the main Return key from the keypad's Enter, so a shortcut meant for both needs two
// combinations, as Override has with kCtrl(Qt::Key_Return) and kCtrl(Qt::Key_Enter).
constexpr QKeyCombination kCtrl(Qt::Key key) {
    return Qt::CTRL | key;
}
// Shift alone separates these shortcuts from their kCtrl partners: Ctrl+L lists the wrong answers
// while Ctrl+Shift+L asks them again, and Ctrl+N goes to the next question while Ctrl+Shift+N
// continues with the unseen ones.
constexpr QKeyCombination kCtrlShift(Qt::Key key) {
    return Qt::CTRL | Qt::SHIFT | key;
}

// Fields left out keep their defaults (form.h): no caption, the parent's font, the control's
// own colours, no flags, the caption as accessible name, no description, no label, no click, no
// keys.
// clang-format off
const ControlForm kForm[] = {
    {.name = "Image1", .slot = &C::banner, .bounds = {0, 0, 253, 49}, .tabOrder = -1,
     .accessibleName = kApplicationTitle, .description = N_("Banner")},
    {.name = "ListWrong", .slot = &C::ListWrong, .bounds = {8, 120, 201, 129},
     .font = sansSerif(16), .fill = Fill::Navy, .ink = Ink::White, .tabOrder = 5,
     .flags = KeysToShortcuts, .accessibleName = N_("Wrong answers"),
     .description = N_("Filled by List Wrong: the number and the stored answer of each question "
                       "answered wrongly")},
    {.name = "GroupBox2", .slot = &C::answerFrame, .bounds = {216, 112, 399, 137},
     .text = N_("Answer"), .font = sansSerif(16), .ink = Ink::White, .tabOrder = 6,
     .accessibleName = N_("Answer")},
    {.name = "GroupBox3", .slot = &C::barFrame, .bounds = {8, 50, 607, 65},
     .font = sansSerif(12), .tabOrder = 14, .accessibleName = N_("Command strip")},
    {.name = "GroupBox1", .slot = &C::scoreFrame, .bounds = {256, 0, 361, 49}, .tabOrder = 0,
     .accessibleName = N_("Score panel")},
    {.name = "Score", .slot = &C::Score, .bounds = {264, 16, 241, 26}, .text = N_("Score:"),
     .font = verdana(16, true), .fill = Fill::ActiveCaption, .ink = Ink::Yellow, .tabOrder = 1,
     .flags = ReadOnly | KeysToShortcuts, .accessibleName = N_("Score"),
     .description = N_("Answers counted correct, over questions attempted")},
    {.name = "Question", .slot = &C::Question, .bounds = {5, 256, 609, 201},
     .font = verdana(15), .fill = Fill::ActiveCaption, .ink = Ink::White, .tabOrder = 3,
     .flags = KeysToShortcuts, .accessibleName = N_("Question"),
     .description = N_("The question on display, or the verdict on the answer")},
    {.name = "Ans", .slot = &C::Ans, .bounds = {5, 456, 609, 21}, .text = N_("Ans"),
     .tabOrder = 4, .flags = Border | TabStop | KeysToShortcuts,
     .accessibleName = N_("Your answer"),
     // TRANSLATORS: %1 to %7 keys as Qt names them in your language: Return, Ctrl+Return,
     // Ctrl+N, Ctrl+R, Ctrl+L, Ctrl+Shift+L, Ctrl+Shift+N.
     .description = N_("Type the answer here, then press %1. %2 overrides, %3 goes to the next "
                       "question, %4 to a random one. %5 lists the wrong answers, %6 asks the "
                       "first of them again, %7 goes on to the first question not yet answered"),
     .describedKeys = kAnswerBoxKeys},
    {.name = "AnsBox", .slot = &C::AnsBox, .bounds = {224, 136, 377, 105},
     .font = verdana(19, true), .fill = Fill::ActiveCaption, .ink = Ink::Yellow, .tabOrder = 8,
     .flags = ReadOnly | TopAligned | KeysToShortcuts, .accessibleName = N_("Stored answer"),
     .description = N_("The answer of the question just answered"), .labelledBy = "GroupBox2"},
    {.name = "QNum", .slot = &C::QNum, .bounds = {496, 16, 105, 25}, .text = N_("Question 1"),
     .font = sansSerif(16), .fill = Fill::Navy, .ink = Ink::Yellow, .tabOrder = 11,
     .flags = ReadOnly | TabStop | KeysToShortcuts, .accessibleName = N_("Question number"),
     .description = N_("The number of the question on display")},
    {.name = "Group", .slot = &C::Group, .bounds = {8, 50, 607, 65}, .font = sansSerif(12),
     .tabOrder = 12, .flags = HiddenAtStart, .accessibleName = N_("Drill buttons"),
     // TRANSLATORS: %1, %2 and %3 the digits of the numeric keypad of these three buttons.
     .description = N_("Answer, Override and Next Rand are also keypad %1, %2 and %3 with Num "
                       "Lock on"),
     .describedKeypad = kKeypadButtons},
    {.name = "Button2", .slot = &C::nextRandomButton, .bounds = {8, 37, 57, 25},
     .text = N_("Next Rand"), .tabOrder = 0, .flags = InGroup | KeysToShortcuts,
     .onClick = O::NextRandom, .keys = {.laptop = {kCtrl(Qt::Key_R)}, .keypad = Qt::Key_3}},
    {.name = "Next", .slot = &C::Next, .bounds = {8, 8, 57, 25}, .text = N_("Next"),
     .tabOrder = 1, .flags = InGroup | KeysToShortcuts, .onClick = O::Next,
     .keys = {.laptop = {kCtrl(Qt::Key_N)}}},
    {.name = "Override", .slot = &C::Override, .bounds = {72, 8, 57, 25}, .text = N_("Override"),
     .tabOrder = 2, .flags = InGroup | KeysToShortcuts,
     .onClick = O::Override,
     .keys = {.laptop = {kCtrl(Qt::Key_Return), kCtrl(Qt::Key_Enter)}, .in = "Ans",
              .keypad = Qt::Key_2}},
    {.name = "Answer", .slot = &C::Answer, .bounds = {136, 8, 57, 25},
     .text = NC_("button", "Answer"), .tabOrder = 3, .flags = InGroup | KeysToShortcuts,
     .onClick = O::Answer,
     .keys = {.laptop = {Qt::Key_Return}, .in = "Ans", .keypad = Qt::Key_1}},
    {.name = "Wrong", .slot = &C::Wrong, .bounds = {200, 8, 57, 25}, .text = N_("List Wrong"),
     .tabOrder = 4, .flags = InGroup | KeysToShortcuts, .onClick = O::ListWrong,
     .keys = {.laptop = {kCtrl(Qt::Key_L)}}},
    {.name = "DoWrong", .slot = &C::DoWrong, .bounds = {264, 8, 57, 25}, .text = N_("Do Wrong"),
     .tabOrder = 5, .flags = InGroup | KeysToShortcuts, .onClick = O::RedoWrong,
     .keys = {.laptop = {kCtrlShift(Qt::Key_L)}}},
    {.name = "Continue", .slot = &C::Continue, .bounds = {328, 8, 57, 25},
     .text = N_("Continue"), .tabOrder = 6, .flags = InGroup | TabStop | KeysToShortcuts,
     .onClick = O::ResumeUnseen, .keys = {.laptop = {kCtrlShift(Qt::Key_N)}}},
    {.name = "Button1", .slot = &C::skipToButton, .bounds = {392, 8, 57, 25},
     .text = N_("Skip To:"), .tabOrder = 7, .flags = InGroup | TabStop | KeysToShortcuts,
     .onClick = O::SkipTo, .keys = {.laptop = {Qt::Key_Return}, .in = "Skip"}},
    {.name = "Skip", .slot = &C::Skip, .bounds = {456, 12, 65, 21}, .text = N_("Question #"),
     .tabOrder = 8, .flags = InGroup | Border | TabStop | KeysToShortcuts,
     .accessibleName = N_("Question number to skip to"),
     // TRANSLATORS: %1 the key Return, as Qt names it in your language.
     .description = N_("Skip To shows the question with this number; %1 here presses it"),
     .describedKeys = kNumberBoxKeys, .labelledBy = "Button1"},
    {.name = "Start", .slot = &C::Start, .bounds = {256, 80, 73, 25}, .text = N_("Start"),
     .tabOrder = 2, .flags = HiddenAtStart, .onClick = O::Start,
     .keys = {.laptop = {kCtrl(Qt::Key_O)}}},
    {.name = "Button3", .slot = &C::openButton, .bounds = {256, 80, 81, 25},
     .text = N_("Open Quiz File"), .tabOrder = 13, .flags = KeysToShortcuts,
     .onClick = O::OpenQuiz, .keys = {.laptop = {kCtrl(Qt::Key_O)}}},
    // Between opening a deck and Start: what it asks and what it answers.
    // On the command strip, beside Start, which the button bar covers once the drill begins.
    // It is shown only between opening a deck and Start, so it has no place among the drill's
    // tab stops: Tab reaches it at the end of the window's chain (buildComponents).
    {.name = "Direction", .slot = &C::Direction, .bounds = {328, 30, 271, 25},
     .flags = InStrip | HiddenAtStart,
     .accessibleName = N_("Direction"),
     .description = N_("What the deck asks and what it answers, chosen before Start: the up "
                       "and down arrow keys change it")},
};
// clang-format on

} // namespace

// The span views the table itself, which lasts as long as the program, so pointers to its entries
// stay valid. Entries come in table order, which is not tab order: ListWrong is second but has
// tabOrder 5. The tab numbers are not unique either, because the InGroup entries count from 0
// again: GroupBox1 and Button2 both have 0.
std::span<const ControlForm> windowForm() {
    return kForm;
}

// Looks an entry up by its table name, not by its caption or its Components member: "Button3"
// finds the Open Quiz File button, "openButton" finds nothing. The comparison is of the text and
// is case-sensitive. The pointer returned leads into the table, so the caller does not own it.
const ControlForm* formOf(std::string_view name) {
    // The first match wins, so a second entry with the same name could never be reached from here.
    // Names must stay unique.
    for (const ControlForm& entry : kForm)
        if (name == entry.name)
            return &entry;
    // An unknown name gives null. describeForScreenReaders dereferences the result without a test,
    // so a misspelt labelledBy in the table would crash there.
    return nullptr;
}

// Reads the member of c that the entry's slot points to, so the same table serves whichever
// Components is passed. The result is null as long as that member has not been set. A const
// Components is enough, since only its pointers are const: the caller may still change the
// control.
QWidget* controlOf(const Components& c, const ControlForm& entry) {
    // The slot is a variant because the members have different types, such as QLabel* and Edit*.
    // std::visit needs one return type for all of them, hence the explicit QWidget*. The
    // conversion to the base class needs the complete control classes, which components.h only
    // declares in part; the Qt headers included above supply the rest.
    return std::visit([&c](auto member) -> QWidget* { return c.*member; }, entry.slot);
}

} // namespace marbelin
