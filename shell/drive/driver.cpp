/*
 * Plays a script one line at a time: the first word picks an action or a query, the rest is its
 * argument, and the results go to a stream. Actions work on a live window through focus, clicks,
 * key events or direct calls, while queries print what the window or its drill holds. Names in the
 * script are resolved to form rows by entry and to widgets by control. A line that cannot be
 * understood throws ScriptError, which run turns into a message and an exit code. The window
 * borrows the transcript and the scripted dialog, so both are detached before it is destroyed.
 */
#include "drive/driver.h"

#include "controls/widget_roles.h"
#include "decks/blank_text.h"
#include "drive/key_names.h"
#include "engine/deck_direction.h"
#include "engine/messages.h"
#include "startup/language.h"
#include "window/form.h"
#include "window/form_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <variant>

namespace marbelin::drive {

namespace {

// Splits at the first space only, so the rest keeps its own spaces: "set Ans two words" gives
// "set" and "Ans two words", and a second split gives "Ans" and "two words". Without a space the
// rest is empty, so "open" and "open " look alike to the callers.
std::pair<std::string, std::string> splitWord(const std::string& text) {
    const auto space = text.find(' ');
    if (space == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, space), text.substr(space + 1)};
}

// The whole text must be the number. from_chars skips no blanks and takes no plus sign, and ptr
// must reach the end, so "12x", " 12" and an empty text all throw. A value too large for Integer
// comes back as an error code, not wrapped, and an unsigned type refuses "-1".
template <typename Integer> Integer parseNumber(const std::string& text, const char* what) {
    Integer value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw ScriptError(std::string("not ") + what + ": '" + text + "'");
    return value;
}

// The bar marks where each line begins, so leading blanks and empty lines stay visible in the
// transcript.
void printLines(std::ostream& out, const std::string& name, const LineList& lines) {
    out << name << ": " << lines.count() << " lines\n";
    for (std::size_t i = 0; i < lines.count(); ++i)
        out << "  |" << lines.at(i) << '\n';
}

// The lines the drill put into a list control, read in the quiz's encoding as the control
// shows them, as UTF-8 (a control shows only the start of a line too long to lay out).
class ShownLines : public LineList {
  public:
    // Keeps references, not copies, so both arguments must outlive the view; show builds it as a
    // temporary for a single printLines call. Each line is converted only when at is called.
    ShownLines(const LineList& added, const QuizTextCodec& quiz) : added_(added), quiz_(quiz) {}
    void clear() override {}
    void add(std::string_view) override {}
    std::size_t count() const override { return added_.count(); }
    std::string at(std::size_t i) const override { return toBytes(quiz_.toQString(added_.at(i))); }

  private:
    const LineList& added_;
    const QuizTextCodec& quiz_;
};

// The drill's own lists, in the form the printer takes.
class VectorLines : public LineList {
  public:
    std::vector<std::string> lines;
    void clear() override { lines.clear(); }
    void add(std::string_view line) override { lines.emplace_back(line); }
    std::size_t count() const override { return lines.size(); }
    std::string at(std::size_t i) const override { return lines.at(i); }
};

// What the window shows of a control as its caption: the text of a button or of a frame; an
// edit box's text is its content, which changes.
bool hasCaption(const ControlForm& f) {
    // The slot is a variant of pointers to members of Components, so the alternative it holds
    // tells the control's type without a window or a cast.
    return std::holds_alternative<Button * Components::*>(f.slot) ||
           std::holds_alternative<Frame * Components::*>(f.slot);
}

} // namespace

// The text is written as it comes, so a message with line breaks takes several lines of the
// transcript.
void Driver::Transcript::showError(const std::string& text) {
    out_ << "error: " << text << '\n';
}

void Driver::Transcript::showNotice(const std::string& text) {
    out_ << "notice: " << text << '\n';
}

// Only stores the answer. It stays armed until the next call, so a dialog that runs twice gives
// the same answer twice; before the first call the dialog cancels.
void Driver::ScriptedDialog::arm(bool accept, std::string name) {
    accept_ = accept;
    name_ = std::move(name);
}

Driver::Driver(std::ostream& out) : out_(out), transcript_(out) {
    buildWindow();
}

// Serves both the constructor and the language command. An old window is detached and destroyed
// before the new one is made, so two never exist at once, and pointers into the old one must not
// be kept across this call.
void Driver::buildWindow() {
    if (window_) {
        window_->setReporter(nullptr);
        window_->setOpenDialog(nullptr);
        window_.reset();
    }
    window_.emplace();
    window_->setReporter(&transcript_);
    window_->setOpenDialog(&dialog_);
    // With the timers running, the transcript would depend on how long the script takes to play;
    // the tick commands call the same window's methods directly instead.
    window_->stopTimers();
    window_->show();
    window_->activateWindow();
    // The wait gives up after a time limit when the platform does not activate the window. It is
    // then made active by hand, since QApplication::focusWidget, on which key and type rely, is
    // null while no window is active.
    if (!QTest::qWaitForWindowActive(&*window_))
        QApplication::setActiveWindow(&*window_);
}

Driver::~Driver() {
    window_->setReporter(nullptr);
    window_->setOpenDialog(nullptr);
}

int Driver::run(std::istream& in, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A script with CRLF line ends leaves the carriage return on the line, where it would
        // become part of the last word and spoil a name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            runLine(line);
        } catch (const ScriptError& e) {
            // The transcript goes out before the reason, so the two appear in order when both
            // streams share a terminal.
            out_.flush();
            err << "marbelin-drive: line " << number << ": " << e.what() << std::endl;
            return 2;
        }
        out_.flush();
    }
    return 0;
}

void Driver::runLine(const std::string& line) {
    // Blank lines and comments return before played_ is set, so they may stand ahead of the
    // language command. A '#' counts in the first column only: " # x" splits into an empty command
    // and is refused.
    if (decks::onlyBlanks(line, decks::kSpacesAndTabs) || line[0] == '#')
        return;
    const auto [command, rest] = splitWord(line);
    const bool first = !played_;
    played_ = true;
    // Commands without an argument test rest as well, so "state x" falls through to the
    // unknown-command error. The two named ticks must stand before the bare one, which catches
    // other timer names.
    if (command == "language")
        language(rest, first);
    else if (command == "open")
        open(true, rest);
    else if (command == "open-cancel" && rest.empty())
        open(false, std::string());
    else if (command == "dialog")
        dialog_.arm(true, rest); // chosen when the dialog next runs, by whatever key or click
    else if (command == "click")
        click(rest);
    else if (command == "set")
        set(rest);
    else if (command == "key")
        key(rest);
    else if (command == "type")
        type(rest);
    else if (command == "focus")
        focus(rest);
    else if (command == "tick" && rest == "Timer1")
        window_->refreshScore();
    else if (command == "tick" && rest == "Timer2")
        window_->reseed();
    else if (command == "tick")
        throw ScriptError("unknown timer '" + rest + "'");
    else if (command == "seed")
        window_->drill().seedRandom(parseNumber<std::uint32_t>(rest, "a seed"));
    else if (command == "show")
        show(rest);
    else if (command == "visible")
        visible(rest);
    else if (command == "keys")
        keys(rest);
    else if (command == "state" && rest.empty())
        printState();
    else if (command == "status")
        printStatus(rest);
    else if (command == "focused" && rest.empty())
        printFocus();
    else
        throw ScriptError("unknown command '" + line + "'");
}

const ControlForm* Driver::entry(const std::string& name) const {
    if (const ControlForm* named = formOf(name))
        return named;
    // The scan goes on after a match to find a second one, which makes the name ambiguous. A row
    // is tested once for caption and accessible name together, so matching by both does not count
    // twice.
    const ControlForm* found = nullptr;
    for (const ControlForm& f : windowForm()) {
        const bool caption = hasCaption(f) && name == f.text;
        const char* accessible = f.accessibleName ? f.accessibleName : f.text;
        if (!caption && name != accessible)
            continue;
        if (found)
            throw ScriptError("'" + name + "' names both " + found->name + " and " + f.name);
        found = &f;
    }
    return found;
}

// The window is made afresh in the language, as the program makes it once in the user's.
void Driver::language(const std::string& name, bool first) {
    if (!first)
        throw ScriptError("language must come before every other command");
    if (name.empty() || name.find_first_of(" /") != std::string::npos)
        throw ScriptError("not a language: '" + name + "'");
    useLanguage(name == "en" ? std::string() : name);
    // Whether the switch worked is read back from the current language, before the window is
    // rebuilt; "en" is exempt from the check.
    if (name != "en" && messages::currentLanguage() != name)
        throw ScriptError("no catalogue for the language '" + name + "'");
    buildWindow();
}

// Looks the widget up in the present window each time, so no pointer survives a rebuild. An
// ambiguous name throws out of entry rather than giving nullptr.
QWidget* Driver::control(const std::string& name) const {
    const ControlForm* f = entry(name);
    return f ? controlOf(window_->components(), *f) : nullptr;
}

bool Driver::refusedWhenHidden(QWidget* control, const std::string& name) {
    // isVisibleTo asks whether the control would show if the window did, so a hidden parent counts
    // and the window's own state does not. The refusal is written to the transcript, not thrown,
    // and the script carries on.
    if (control->isVisibleTo(&*window_))
        return false;
    out_ << "refused: " << name << " is hidden\n";
    return true;
}

// "open [--reverse|--both-ways|--ask C --answer C ...] NAME": the direction options, as the
// command line gives them, before the name; a name that starts with "--" follows "--".
void Driver::open(bool accept, const std::string& rest) {
    QPushButton* button = window_->components().openButton;
    if (refusedWhenHidden(button, "Button3"))
        return;
    std::string path = rest;
    decks::DirectionRequest direction;
    // For "--ask C --answer D my file.txt" the options become "--ask", "C", "--answer", "D" and
    // the path "my file.txt", spaces kept. For "-- --odd" the loop stops at the bare dashes with
    // "--odd" left as the path.
    if (rest.starts_with("--")) {
        std::vector<std::string> options;
        std::string left = rest;
        while (left.starts_with("--")) {
            auto [word, after] = splitWord(left);
            left = after;
            if (word == "--")
                break;
            options.push_back(word);
            // An option's column is the next word.
            if (word == "--ask" || word == "--answer") {
                // The column is taken here, outside the loop's test, so one that begins with "--"
                // is not mistaken for an option.
                auto [column, next] = splitWord(left);
                options.push_back(column);
                left = next;
            }
        }
        try {
            if (!decks::takeDirectionOptions(options, direction).empty())
                throw ScriptError("no direction option '" + rest + "'");
        } catch (const decks::EDirectionError& e) {
            // run catches ScriptError alone, so the error is converted to be reported with its
            // line number.
            throw ScriptError(e.message());
        }
        path = left;
    }
    window_->drill().setDirection(direction);
    // Must come before the click, which runs its handlers before it returns, the dialog among
    // them.
    dialog_.arm(accept, path);
    // QAbstractButton::click does not move the focus as a real mouse click can, so it is moved
    // first.
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

void Driver::click(const std::string& name) {
    // Every button but Open Quiz File, whose dialog needs the open command's file name.
    const ControlForm* f = entry(name);
    auto* button = f && f->onClick && *f->onClick != Operation::OpenQuiz
                       ? qobject_cast<QPushButton*>(controlOf(window_->components(), *f))
                       : nullptr;
    // An unknown name, a control without a click operation and the open button all end here.
    if (!button)
        throw ScriptError("no button '" + name + "' to click");
    if (refusedWhenHidden(button, name))
        return;
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

void Driver::set(const std::string& rest) {
    const auto [name, text] = splitWord(rest);
    if (name == "Direction") {
        // Chosen by its text, as a user picks it from the list.
        QComboBox* choice = window_->components().Direction;
        if (refusedWhenHidden(choice, name))
            return;
        const int index = choice->findText(toQString(text));
        if (index < 0)
            throw ScriptError("no direction '" + text + "' to choose");
        choice->setCurrentIndex(index);
        return;
    }
    if (name != "Ans" && name != "Skip")
        throw ScriptError("no edit box '" + name + "' to type into");
    // Replaces the whole content without key events, unlike type. The name test above leaves two
    // edit boxes, which is what the unchecked cast relies on.
    static_cast<QLineEdit*>(control(name))->setText(toQString(text));
}

// A key by the driver's own names, or by the name a control's row gives it ("Ctrl+Enter").
void Driver::key(const std::string& name) {
    // The driver's own names come first. "Ctrl+Enter" is not among them, so it is found by the
    // portable text of a row's key; once stroke is set, later rows cannot change it.
    auto stroke = parseKeyName(name);
    for (const ControlForm& row : windowForm())
        for (QKeyCombination key : row.keys.laptop)
            if (!stroke && key.key() != Qt::Key_unknown &&
                QKeySequence(key).toString(QKeySequence::PortableText) == toQString(name))
                stroke = KeyStroke{key.key(), key.keyboardModifiers()};
    if (!stroke)
        throw ScriptError("unknown key '" + name + "'");
    // The focus may be nowhere or in another top-level window, such as a popup; the key then goes
    // to the main window.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &*window_)
        target = &*window_;
    QTest::keyClick(target, stroke->key, stroke->modifiers);
}

// Each character as a key press at the focus, as typing does: into a box it replaces the
// selected text.
void Driver::type(const std::string& text) {
    // The target is chosen once for the whole text, so if a character moves the focus, the rest
    // still go to the first widget.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &*window_)
        target = &*window_;
    QTest::keyClicks(target, toQString(text));
}

void Driver::focus(const std::string& name) {
    if (name == kMainWindowName) {
        window_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* widget = control(name);
    if (!widget)
        throw ScriptError("no control '" + name + "' to focus");
    if (refusedWhenHidden(widget, name))
        return;
    // A click on a frame or on the banner leaves the focus where it is.
    if (widget->focusPolicy() == Qt::NoFocus)
        return;
    // The mouse reason matters to edit boxes that select their text when entered in another way:
    // typing would then replace the text instead of adding to it.
    widget->setFocus(Qt::MouseFocusReason);
    // The click lands after the text: the caret goes there, nothing is selected.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->deselect();
        edit->end(false);
    }
}

// The transcript names a control as the script did.
void Driver::show(const std::string& name) {
    const Components& c = window_->components();
    const ControlForm* f = entry(name);
    // A name without a row stands for itself, which lets data names such as "List" reach their
    // branches below.
    const std::string object = f ? f->name : name;
    QLineEdit* edits[] = {c.Score, c.QNum, c.Ans, c.AnsBox, c.Skip};
    for (QLineEdit* edit : edits) {
        if (edit->objectName().toStdString() == object) {
            out_ << name << '=' << toBytes(edit->text()) << '\n';
            return;
        }
    }
    // A button's or frame's caption, as the language shows it.
    if (const auto* button = qobject_cast<const QPushButton*>(control(name))) {
        out_ << name << '=' << toBytes(button->text()) << '\n';
        return;
    }
    // qobject_cast of a null pointer is null, so a name without a control drops through these
    // tests.
    if (const auto* frame = qobject_cast<const QGroupBox*>(control(name))) {
        out_ << name << '=' << toBytes(frame->title()) << '\n';
        return;
    }
    // The direction chosen, then every one offered.
    if (const auto* choice = qobject_cast<const QComboBox*>(control(name))) {
        out_ << name << '=' << toBytes(choice->currentText()) << '\n';
        for (int i = 0; i < choice->count(); ++i)
            out_ << "  " << (i == choice->currentIndex() ? '*' : ' ')
                 << toBytes(choice->itemText(i)) << '\n';
        return;
    }
    // Index, List and Holder are compared by the script's word, Question and ListWrong by object
    // name, so the latter two also answer to an accessible name.
    if (name == "Index") {
        out_ << name << '=' << window_->indexText().text() << '\n';
    } else if (object == "Question") {
        printLines(out_, name, ShownLines(window_->questionLines(), window_->quizText()));
    } else if (object == "ListWrong") {
        printLines(out_, name, ShownLines(window_->listWrongLines(), window_->quizText()));
    } else if (name == "List") {
        VectorLines lines;
        const QuizText& list = window_->drill().quizLines();
        for (std::size_t i = 0; i < list.count(); ++i)
            lines.add(list.line(i));
        printLines(out_, name, lines);
    } else if (name == "Holder") {
        VectorLines lines;
        for (std::int32_t line : window_->drill().questionIndex().lines())
            lines.add(std::to_string(line));
        printLines(out_, name, lines);
    } else {
        throw ScriptError("nothing called '" + name + "' to show");
    }
}

void Driver::visible(const std::string& name) {
    // Stays false for the data names, which therefore print as hidden. isVisibleTo leaves out the
    // window itself, hence the second test for a control.
    bool shown = false;
    if (QWidget* widget = control(name))
        shown = widget->isVisibleTo(&*window_) && window_->isVisible();
    else if (name != "List" && name != "Holder" && name != "Index") // data no one ever sees
        throw ScriptError("no control '" + name + "'");
    out_ << name << (shown ? " visible" : " hidden") << '\n';
}

// The keys of a control, from its row, as a screen reader hears them in the script's language.
void Driver::keys(const std::string& name) {
    const ControlForm* f = entry(name);
    if (!f)
        throw ScriptError("no control '" + name + "'");
    const QString keys = keysText(f->keys);
    // Prints the object name, whatever name the script used, unlike show.
    out_ << f->name << " keys: " << (keys.isEmpty() ? std::string("none") : keys.toStdString())
         << '\n';
}

void Driver::printState() {
    const QuizState& s = window_->drill().quizState();
    out_ << "Position=" << s.position << " Attempted=" << s.attempted << " Correct=" << s.correct
         << " CurrentLine=" << s.currentLine << " AnswerState=" << s.answerState << '\n';
}

void Driver::printStatus(const std::string& argument) {
    // A negative number parses too; the range is left to lineStatus.
    const auto line = parseNumber<std::int64_t>(argument, "a line number");
    out_ << "LineStatus[" << line << "]=" << window_->drill().lineStatus(line) << '\n';
}

void Driver::printFocus() {
    // This is the window's own record of its focus, which, unlike QApplication::focusWidget,
    // answers even while the window is inactive.
    QWidget* focus = window_->focusWidget();
    std::string name = "none";
    if (focus == &*window_)
        name = kMainWindowName;
    else if (focus)
        name = focus->objectName().toStdString();
    out_ << "focus=" << name << '\n';
}

} // namespace marbelin::drive
