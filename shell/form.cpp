/*
 * Describes the window's controls in one constant table and gives access to it as a whole, by
 * object name, and from a row to its widget. A row holds a pointer to a member of Components
 * instead of a widget, so the table needs no window and controlOf can apply it to whichever
 * Components it is given. Rows refer to each other by object name: AnsBox is labelled by
 * "GroupBox2" and Skip by "Button1", so a renamed row must be changed there too. Group and
 * GroupBox3 share the same bounds, and Start and Button3 the same corner; Group and Start carry
 * HiddenAtStart.
 */
#include "form.h"

#include "app_setup.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>

namespace marbelin {

namespace {

using namespace form;
using C = Components;
using W = MainWindow;

// The default FontForm, for rows that name no face or size of their own.
constexpr FontForm kParentFont{};
// Sizes here and in verdana are in pixels, not points. This face is never bold in the table, so
// only verdana takes a weight.
constexpr FontForm sansSerif(int pixels) {
    return {kSansSerifFace, pixels, false};
}
constexpr FontForm verdana(int pixels, bool bold = false) {
    return {kVerdanaFace, pixels, bold};
}

// clang-format off
const ControlForm kForm[] = {
    // name, member, bounds, caption or content, font, fill, ink, tab order, flags,
    // accessible name, description, labelled by, click
    {"Image1", &C::banner, {0, 0, 253, 49}, "", kParentFont, Fill::Own, Ink::Own, -1, 0,
     kApplicationTitle, "Banner", nullptr, nullptr},
    {"ListWrong", &C::ListWrong, {8, 120, 201, 129}, "", sansSerif(16), Fill::Navy, Ink::White,
     5, KeysToShortcuts, "Wrong answers",
     "Filled by List Wrong: the number and the stored answer of each question answered wrongly",
     nullptr, nullptr},
    {"GroupBox2", &C::answerFrame, {216, 112, 399, 137}, "Answer", sansSerif(16), Fill::Own,
     Ink::White, 6, 0, "Answer", nullptr, nullptr, nullptr},
    {"GroupBox3", &C::barFrame, {8, 50, 607, 65}, "", sansSerif(12), Fill::Own, Ink::Own, 14, 0,
     "Command strip", nullptr, nullptr, nullptr},
    {"GroupBox1", &C::scoreFrame, {256, 0, 361, 49}, "", kParentFont, Fill::Own, Ink::Own, 0, 0,
     "Score panel", nullptr, nullptr, nullptr},
    {"Score", &C::Score, {264, 16, 241, 26}, "Score:", verdana(16, true), Fill::ActiveCaption,
     Ink::Yellow, 1, ReadOnly | KeysToShortcuts, "Score",
     "Answers counted correct, over questions attempted", nullptr, nullptr},
    {"Question", &C::Question, {5, 256, 609, 201}, "", verdana(15), Fill::ActiveCaption,
     Ink::White, 3, KeysToShortcuts, "Question",
     "The question on display, or the verdict on the answer", nullptr, nullptr},
    {"Ans", &C::Ans, {5, 456, 609, 21}, "Ans", kParentFont, Fill::Own, Ink::Own, 4,
     Border | TabStop | KeysToShortcuts, "Your answer",
     "Type the answer here, then press Return. Ctrl+Return overrides, Ctrl+N goes to the next "
     "question, Ctrl+R to a random one. Ctrl+L lists the wrong answers, Ctrl+Shift+L asks the "
     "first of them again, Ctrl+Shift+N goes on to the first question not yet answered",
     nullptr, nullptr},
    {"AnsBox", &C::AnsBox, {224, 136, 377, 105}, "", verdana(19, true), Fill::ActiveCaption,
     Ink::Yellow, 8, ReadOnly | TopAligned | KeysToShortcuts, "Stored answer",
     "The answer of the question just answered", "GroupBox2", nullptr},
    {"QNum", &C::QNum, {496, 16, 105, 25}, "Question 1", sansSerif(16), Fill::Navy, Ink::Yellow,
     11, ReadOnly | TabStop | KeysToShortcuts, "Question number",
     "The number of the question on display", nullptr, nullptr},
    {"Group", &C::Group, {8, 50, 607, 65}, "", sansSerif(12), Fill::Own, Ink::Own, 12,
     HiddenAtStart, "Drill buttons",
     "Answer, Override and Next Rand are also keypad 1, 2 and 3 with Num Lock on", nullptr,
     nullptr},
    {"Button2", &C::nextRandomButton, {8, 37, 57, 25}, "Next Rand", kParentFont, Fill::Own,
     Ink::Own, 0, InGroup | KeysToShortcuts, nullptr, "Ctrl+R, or keypad 3", nullptr,
     &W::nextRandom},
    {"Next", &C::Next, {8, 8, 57, 25}, "Next", kParentFont, Fill::Own, Ink::Own, 1,
     InGroup | KeysToShortcuts, nullptr, "Ctrl+N", nullptr, &W::next},
    {"Override", &C::Override, {72, 8, 57, 25}, "Override", kParentFont, Fill::Own, Ink::Own, 2,
     InGroup | KeysToShortcuts, nullptr,
     "Ctrl+Return or Ctrl+Enter in the answer box, or keypad 2", nullptr, &W::overrideVerdict},
    {"Answer", &C::Answer, {136, 8, 57, 25}, "Answer", kParentFont, Fill::Own, Ink::Own, 3,
     InGroup | KeysToShortcuts, nullptr, "Return in the answer box, or keypad 1", nullptr,
     &W::answer},
    {"Wrong", &C::Wrong, {200, 8, 57, 25}, "List Wrong", kParentFont, Fill::Own, Ink::Own, 4,
     InGroup | KeysToShortcuts, nullptr, "Ctrl+L", nullptr, &W::listWrongAnswers},
    {"DoWrong", &C::DoWrong, {264, 8, 57, 25}, "Do Wrong", kParentFont, Fill::Own, Ink::Own, 5,
     InGroup | KeysToShortcuts, nullptr, "Ctrl+Shift+L", nullptr, &W::redoWrong},
    {"Continue", &C::Continue, {328, 8, 57, 25}, "Continue", kParentFont, Fill::Own, Ink::Own, 6,
     InGroup | TabStop | KeysToShortcuts, nullptr, "Ctrl+Shift+N", nullptr, &W::resumeUnseen},
    {"Button1", &C::skipToButton, {392, 8, 57, 25}, "Skip To:", kParentFont, Fill::Own,
     Ink::Own, 7, InGroup | TabStop | KeysToShortcuts, nullptr, "Return in the number box",
     nullptr, &W::skipTo},
    {"Skip", &C::Skip, {456, 12, 65, 21}, "Question #", kParentFont, Fill::Own, Ink::Own, 8,
     InGroup | Border | TabStop | KeysToShortcuts, "Question number to skip to",
     "Skip To shows the question with this number; Return here presses it", "Button1", nullptr},
    {"Start", &C::Start, {256, 80, 73, 25}, "Start", kParentFont, Fill::Own, Ink::Own, 2,
     HiddenAtStart, nullptr, "Ctrl+O", nullptr, &W::start},
    {"Button3", &C::openButton, {256, 80, 81, 25}, "Open Quiz File", kParentFont, Fill::Own,
     Ink::Own, 13, KeysToShortcuts, nullptr, "Ctrl+O", nullptr, &W::openQuiz},
};
// clang-format on

} // namespace

// A view of the static table, not a copy: it stays valid as long as the program runs. Walking it
// follows the row order, which also decides which two names the driver reports for an ambiguous
// caption.
std::span<const ControlForm> windowForm() {
    return kForm;
}

// Exact and case-sensitive, on the object name only: "Wrong" finds a row, while its caption "List
// Wrong" gives nullptr. Callers that accept captions, such as the driver, search those themselves.
// The first match wins, so object names have to be unique. The pointer refers to the static table
// and is not to be freed.
const ControlForm* formOf(std::string_view name) {
    for (const ControlForm& entry : kForm)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

QWidget* controlOf(const Components& c, const ControlForm& entry) {
    // The lambda is instantiated for each pointer type the slot can hold. The explicit QWidget*
    // return type is needed because std::visit wants one result type, while the members are
    // pointers to different classes. For the row "Ans" this reads c.Ans; the components keep the
    // widget, and a member that is still null comes back as nullptr.
    return std::visit([&c](auto member) -> QWidget* { return c.*member; }, entry.slot);
}

} // namespace marbelin
