#include "window/main_window.h"

#include "engine/messages.h"

#include "engine/errors.h"
#include "keys/input_gate.h"
#include "window/accessible_names.h"
#include "window/form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <new>

namespace marbelin {

namespace {

// The handler each operation of the form runs on a click: the one place the form's operations
// meet the window's methods.
void (MainWindow::*clickHandler(Operation operation))() {
    switch (operation) {
    case Operation::None:
        return nullptr;
    case Operation::OpenQuiz:
        return &MainWindow::openQuiz;
    case Operation::Start:
        return &MainWindow::start;
    case Operation::Next:
        return &MainWindow::next;
    case Operation::NextRandom:
        return &MainWindow::nextRandom;
    case Operation::Override:
        return &MainWindow::overrideVerdict;
    case Operation::Answer:
        return &MainWindow::answer;
    case Operation::ListWrong:
        return &MainWindow::listWrongAnswers;
    case Operation::RedoWrong:
        return &MainWindow::redoWrong;
    case Operation::ResumeUnseen:
        return &MainWindow::resumeUnseen;
    case Operation::SkipTo:
        return &MainWindow::skipTo;
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), c_(buildComponents(this)),
      keypad_(this, [this](Shortcut shortcut) { runShortcut(shortcut); }),
      keys_(
          c_.canvas, [this](const QWidget* control) { return admits(control); },
          [this](QPushButton* button) { pressByKey(button); }),
      fileDialog_(this), reporter_(&messageBoxes_), open_(&fileDialog_), ans_(c_.Ans, &quizText_),
      ansBox_(c_.AnsBox, &quizText_), qNum_(c_.QNum), score_(c_.Score), skip_(c_.Skip),
      question_(c_.Question, &quizText_), listWrong_(new ListBoxLines(20, this, &quizText_)),
      openButton_(c_.openButton, this), start_(c_.Start, this), group_(c_.Group, this),
      direction_(c_.Direction, this), announcer_(this, &quizText_),
      drill_(Controls{.Ans = &ans_,
                      .AnsBox = &ansBox_,
                      .QNum = &qNum_,
                      .Score = &score_,
                      .scanPosition = &index_,
                      .Skip = &skip_,
                      .Question = &question_,
                      .ListWrong = listWrong_,
                      .openButton = &openButton_,
                      .Start = &start_,
                      .Group = &group_,
                      .Open = &open_,
                      .notice = &reporter_,
                      .observer = &announcer_,
                      .direction = &direction_}) {
    quizText_.follow(&drill_.quizEncoding());
    c_.ListWrong->setModel(listWrong_);
    question_.reset({messages::tr(kQuestionAtStart)});
    connectEvents();
    describeForScreenReaders(c_);
    c_.scoreTimer->start();
    c_.reseedTimer->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectEvents() {
    for (const ControlForm& f : windowForm()) {
        if (const auto handler = clickHandler(f.onClick))
            QObject::connect(static_cast<QPushButton*>(controlOf(c_, f)), &QPushButton::clicked,
                             this, handler);
        // The key-down handler sits on the window and on the controls the form names; not on
        // Start, the frames or the banner.
        if (f.flags & form::KeysToShortcuts)
            keypad_.watch(controlOf(c_, f));
    }
    QObject::connect(c_.scoreTimer, &QTimer::timeout, this, &MainWindow::refreshScore);
    QObject::connect(c_.reseedTimer, &QTimer::timeout, this, &MainWindow::reseed);
}

// The click goes through the button's own handler and so through dispatch(), like any other.
void MainWindow::pressByKey(QPushButton* button) {
    button->click();
}

void MainWindow::stopTimers() {
    c_.scoreTimer->stop();
    c_.reseedTimer->stop();
}

void MainWindow::setReporter(Reporter* reporter) {
    reporter_.plug(reporter ? reporter : &messageBoxes_);
}

void MainWindow::setOpenDialog(OpenDialog* dialog) {
    open_.plug(dialog ? dialog : static_cast<OpenDialog*>(&fileDialog_));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    c_.scroll->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

bool MainWindow::admits(const QWidget* control) const {
    if (busy_)
        return false;
    return !control || takesInput(control);
}

// Runs one operation of the drill, if the gate admits it: the control whose signal is being
// handled (a button's click, however it was delivered) must take input, and no other operation
// may be running (timer ticks excepted). Operations nest otherwise, since a dialog or box runs its
// own event loop: presses that reach a blocked window through assistive technology would start a
// second operation inside the first, or stack error boxes without end.
//
// An error ends the operation where it was raised, keeping what it changed before; it is shown
// once the operation is over, so that nothing of it is still running while the box is up.
// Nothing may leave through Qt's event loop, so the memo's update and the report itself run
// under the same watch.
template <typename Operation> void MainWindow::dispatch(Operation&& operation) {
    // The timers' ticks only refresh what the window shows and reseed the generator: they keep
    // running while a box is up, as the score line does.
    const bool tick = qobject_cast<const QTimer*>(sender()) != nullptr;
    if (!tick && !admits(qobject_cast<const QWidget*>(sender())))
        return;
    struct Busy {
        bool& flag;
        bool was;
        explicit Busy(bool& f) : flag(f), was(f) { flag = true; }
        ~Busy() { flag = was; }
    } busy(busy_);
    std::exception_ptr error;
    try {
        operation();
    } catch (...) {
        error = std::current_exception();
    }
    try {
        question_.sync();
        announcer_.speak();
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    if (error)
        report(error);
}

void MainWindow::reportEscaped(std::exception_ptr error) {
    if (busy_) {
        std::fprintf(stderr, "marbelin: %s\n",
                     messages::tr("an error was raised while another was being reported"));
        return;
    }
    busy_ = true;
    report(error);
    busy_ = false;
}

// Memory running out while the error is turned into text is reported as "Out of memory.", and
// if even that box cannot be shown the report goes to stderr.
void MainWindow::report(std::exception_ptr error) {
    try {
        std::string message;
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            message = e.message();
        } catch (const std::bad_alloc&) {
            message = EOutOfMemory().message();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        reporter_.showError(errorBoxText(message));
        return;
    } catch (...) {
    }
    // In English the text fits in a string's own buffer: this report needs no memory of its own
    // (a translation that does not fit falls back to English should memory run out).
    try {
        reporter_.showError(errorBoxText(EOutOfMemory().message()));
        return;
    } catch (...) {
    }
    std::fprintf(stderr, "marbelin: %s.\n", EOutOfMemory::kEnglish);
}

void MainWindow::start() {
    dispatch([this] { drill_.start(); });
}
void MainWindow::next() {
    dispatch([this] { drill_.next(); });
}
void MainWindow::answer() {
    dispatch([this] { drill_.answer(); });
}
void MainWindow::overrideVerdict() {
    dispatch([this] { drill_.overrideVerdict(); });
}
void MainWindow::listWrongAnswers() {
    dispatch([this] { drill_.listWrongAnswers(); });
}
void MainWindow::redoWrong() {
    dispatch([this] { drill_.redoWrong(); });
}
void MainWindow::resumeUnseen() {
    dispatch([this] { drill_.resumeUnseen(); });
}
void MainWindow::refreshScore() {
    dispatch([this] { drill_.refreshScore(); });
}
void MainWindow::skipTo() {
    dispatch([this] { drill_.skipTo(); });
}
void MainWindow::nextRandom() {
    dispatch([this] { drill_.nextRandom(); });
}
void MainWindow::reseed() {
    dispatch([this] { drill_.reseed(); });
}
void MainWindow::openQuiz() {
    dispatch([this] { drill_.openQuiz(); });
}
void MainWindow::runShortcut(Shortcut shortcut) {
    dispatch([this, shortcut] { drill_.runShortcut(shortcut); });
}

} // namespace marbelin
