#include "keys/drill_keys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace marbelin {

namespace {
// The two edit boxes the keys work in, by their object names.
constexpr const char* kAnswerBox = "Ans";
constexpr const char* kNumberBox = "Skip";
} // namespace

const std::vector<DrillKey>& drillKeys() {
    static const std::vector<DrillKey> keys = {
        {QKeySequence(Qt::CTRL | Qt::Key_Return), "Override", kAnswerBox, false},
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), "Override", kAnswerBox, false},
        {QKeySequence(Qt::CTRL | Qt::Key_N), "Next", nullptr, true},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "Button2", nullptr, true},
        // The review: L for the list, and Shift for the step past it, as Shift goes one step
        // further with Ctrl+Z and Ctrl+G: into the listed questions, and past every question
        // answered to the first one never attempted. Ctrl+D and Ctrl+E are taken by the line
        // edit on X11 (delete, end of line), and Ctrl+W closes windows everywhere.
        {QKeySequence(Qt::CTRL | Qt::Key_L), "Wrong", nullptr, false},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), "DoWrong", nullptr, true},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), "Continue", nullptr, true},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Button3", nullptr, false},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Start", nullptr, true},
    };
    return keys;
}

DrillKeys::DrillKeys(QWidget* controls, std::function<bool(const QWidget*)> admits,
                     std::function<void(QPushButton*)> press)
    : answerBox_(controls->findChild<QLineEdit*>(kAnswerBox)), admits_(std::move(admits)),
      press_(std::move(press)) {
    for (const DrillKey& key : drillKeys())
        bind(controls->findChild<QPushButton*>(key.button), key.keys,
             key.box ? controls->findChild<QWidget*>(key.box) : nullptr, key.showsQuestion);
    bindReturn(answerBox_, controls->findChild<QPushButton*>("Answer"), false);
    bindReturn(controls->findChild<QLineEdit*>(kNumberBox),
               controls->findChild<QPushButton*>("Button1"), true);
}

// A window-wide shortcut belongs to its button: Qt offers it only while that button is shown
// and enabled, so Ctrl+O reaches whichever of Open Quiz File and Start is on screen, and never
// both. One for an edit box belongs to the box and works while it has the focus.
void DrillKeys::bind(QPushButton* button, const QKeySequence& keys, QWidget* box,
                     bool showsQuestion) {
    auto* shortcut = new QShortcut(keys, box ? box : button);
    shortcut->setContext(box ? Qt::WidgetShortcut : Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, button, showsQuestion] { pressIfShown(button, showsQuestion); });
}

// The box keeps every other key; Return and keypad Enter, which it has no use for, press the
// button.
void DrillKeys::bindReturn(QLineEdit* box, QPushButton* button, bool showsQuestion) {
    QObject::connect(box, &QLineEdit::returnPressed, this,
                     [this, button, showsQuestion] { pressIfShown(button, showsQuestion); });
}

// The answer box is made ready before the button runs, so that a screen reader speaks what
// the button shows last and does not cut it short with the selection. The box keeps the focus
// whatever the button then does, an error included: the drill goes on where it was, and the
// next key typed is an answer. Entering the box from elsewhere selects its text, as any entry
// by the keyboard does; a key that leaves the question on display leaves a box that had the
// focus as it was.
void DrillKeys::pressIfShown(QPushButton* button, bool showsQuestion) {
    if (!button->isVisible() || !button->isEnabled() || !admits_(button))
        return;
    answerBox_->setFocus(Qt::ShortcutFocusReason);
    if (showsQuestion)
        answerBox_->selectAll();
    press_(button);
}

} // namespace marbelin
