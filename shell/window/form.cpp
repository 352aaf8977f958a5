#include "form.h"

#include "fonts.h"
#include "messages.h"
#include "names.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>

namespace marbelin {

namespace {

using namespace form;
using C = Components;
using W = MainWindow;

constexpr FontForm kParentFont{};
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
     kApplicationTitle, N_("Banner"), nullptr, nullptr},
    {"ListWrong", &C::ListWrong, {8, 120, 201, 129}, "", sansSerif(16), Fill::Navy, Ink::White,
     5, KeysToShortcuts, N_("Wrong answers"),
     N_("Filled by List Wrong: the number and the stored answer of each question answered wrongly"),
     nullptr, nullptr},
    {"GroupBox2", &C::answerFrame, {216, 112, 399, 137}, N_("Answer"), sansSerif(16), Fill::Own,
     Ink::White, 6, 0, N_("Answer"), nullptr, nullptr, nullptr},
    {"GroupBox3", &C::barFrame, {8, 50, 607, 65}, "", sansSerif(12), Fill::Own, Ink::Own, 14, 0,
     N_("Command strip"), nullptr, nullptr, nullptr},
    {"GroupBox1", &C::scoreFrame, {256, 0, 361, 49}, "", kParentFont, Fill::Own, Ink::Own, 0, 0,
     N_("Score panel"), nullptr, nullptr, nullptr},
    {"Score", &C::Score, {264, 16, 241, 26}, N_("Score:"), verdana(16, true), Fill::ActiveCaption,
     Ink::Yellow, 1, ReadOnly | KeysToShortcuts, N_("Score"),
     N_("Answers counted correct, over questions attempted"), nullptr, nullptr},
    {"Question", &C::Question, {5, 256, 609, 201}, "", verdana(15), Fill::ActiveCaption,
     Ink::White, 3, KeysToShortcuts, N_("Question"),
     N_("The question on display, or the verdict on the answer"), nullptr, nullptr},
    {"Ans", &C::Ans, {5, 456, 609, 21}, N_("Ans"), kParentFont, Fill::Own, Ink::Own, 4,
     Border | TabStop | KeysToShortcuts, N_("Your answer"),
     N_("Type the answer here, then press Return. Ctrl+Return overrides, Ctrl+N goes to the next "
        "question, Ctrl+R to a random one. Ctrl+L lists the wrong answers, Ctrl+Shift+L asks the "
        "first of them again, Ctrl+Shift+N goes on to the first question not yet answered"),
     nullptr, nullptr},
    {"AnsBox", &C::AnsBox, {224, 136, 377, 105}, "", verdana(19, true), Fill::ActiveCaption,
     Ink::Yellow, 8, ReadOnly | TopAligned | KeysToShortcuts, N_("Stored answer"),
     N_("The answer of the question just answered"), "GroupBox2", nullptr},
    {"QNum", &C::QNum, {496, 16, 105, 25}, N_("Question 1"), sansSerif(16), Fill::Navy, Ink::Yellow,
     11, ReadOnly | TabStop | KeysToShortcuts, N_("Question number"),
     N_("The number of the question on display"), nullptr, nullptr},
    {"Group", &C::Group, {8, 50, 607, 65}, "", sansSerif(12), Fill::Own, Ink::Own, 12,
     HiddenAtStart, N_("Drill buttons"),
     N_("Answer, Override and Next Rand are also keypad 1, 2 and 3 with Num Lock on"), nullptr,
     nullptr},
    {"Button2", &C::nextRandomButton, {8, 37, 57, 25}, N_("Next Rand"), kParentFont, Fill::Own,
     Ink::Own, 0, InGroup | KeysToShortcuts, nullptr, N_("Ctrl+R, or keypad 3"), nullptr,
     &W::nextRandom},
    {"Next", &C::Next, {8, 8, 57, 25}, N_("Next"), kParentFont, Fill::Own, Ink::Own, 1,
     InGroup | KeysToShortcuts, nullptr, N_("Ctrl+N"), nullptr, &W::next},
    {"Override", &C::Override, {72, 8, 57, 25}, N_("Override"), kParentFont, Fill::Own, Ink::Own, 2,
     InGroup | KeysToShortcuts, nullptr,
     N_("Ctrl+Return or Ctrl+Enter in the answer box, or keypad 2"), nullptr, &W::overrideVerdict},
    {"Answer", &C::Answer, {136, 8, 57, 25}, NC_("button", "Answer"), kParentFont, Fill::Own, Ink::Own, 3,
     InGroup | KeysToShortcuts, nullptr, N_("Return in the answer box, or keypad 1"), nullptr,
     &W::answer},
    {"Wrong", &C::Wrong, {200, 8, 57, 25}, N_("List Wrong"), kParentFont, Fill::Own, Ink::Own, 4,
     InGroup | KeysToShortcuts, nullptr, N_("Ctrl+L"), nullptr, &W::listWrongAnswers},
    {"DoWrong", &C::DoWrong, {264, 8, 57, 25}, N_("Do Wrong"), kParentFont, Fill::Own, Ink::Own, 5,
     InGroup | KeysToShortcuts, nullptr, N_("Ctrl+Shift+L"), nullptr, &W::redoWrong},
    {"Continue", &C::Continue, {328, 8, 57, 25}, N_("Continue"), kParentFont, Fill::Own, Ink::Own, 6,
     InGroup | TabStop | KeysToShortcuts, nullptr, N_("Ctrl+Shift+N"), nullptr, &W::resumeUnseen},
    {"Button1", &C::skipToButton, {392, 8, 57, 25}, N_("Skip To:"), kParentFont, Fill::Own,
     Ink::Own, 7, InGroup | TabStop | KeysToShortcuts, nullptr, N_("Return in the number box"),
     nullptr, &W::skipTo},
    {"Skip", &C::Skip, {456, 12, 65, 21}, N_("Question #"), kParentFont, Fill::Own, Ink::Own, 8,
     InGroup | Border | TabStop | KeysToShortcuts, N_("Question number to skip to"),
     N_("Skip To shows the question with this number; Return here presses it"), "Button1", nullptr},
    {"Start", &C::Start, {256, 80, 73, 25}, N_("Start"), kParentFont, Fill::Own, Ink::Own, 2,
     HiddenAtStart, nullptr, N_("Ctrl+O"), nullptr, &W::start},
    {"Button3", &C::openButton, {256, 80, 81, 25}, N_("Open Quiz File"), kParentFont, Fill::Own,
     Ink::Own, 13, KeysToShortcuts, nullptr, N_("Ctrl+O"), nullptr, &W::openQuiz},
};
// clang-format on

} // namespace

std::span<const ControlForm> windowForm() {
    return kForm;
}

const ControlForm* formOf(std::string_view name) {
    for (const ControlForm& entry : kForm)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

QWidget* controlOf(const Components& c, const ControlForm& entry) {
    return std::visit([&c](auto member) -> QWidget* { return c.*member; }, entry.slot);
}

} // namespace marbelin
