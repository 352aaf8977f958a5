#include "window/main_window.h"

#include "engine/messages.h"

#include "engine/errors.h"
#include "keys/input_gate.h"
#include "window/accessible_names.h"
#include "window/form.h"
#include "window/form_keys.h"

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

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), c_(buildComponents(this)), keypadKeys_(marbelin::keypadKeys()),
      keypad_(this, keypadKeys_,
              [this](Operation operation) { press(operation, nullptr, Way::Keypad); }),
      keys_(keyBindings(c_), *this), fileDialog_(this), reporter_(&messageBoxes_),
      open_(&fileDialog_), ans_(c_.Ans, &quizText_), ansBox_(c_.AnsBox, &quizText_), qNum_(c_.QNum),
      score_(c_.Score), skip_(c_.Skip), question_(c_.Question, &quizText_),
      listWrong_(new ListBoxLines(20, this, &quizText_)), openButton_(c_.openButton, this),
      start_(c_.Start, this), group_(c_.Group, this), direction_(c_.Direction, this),
      announcer_(this, &quizText_), drill_(Controls{.Ans = &ans_,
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
        if (f.onClick) {
            auto* button = static_cast<QPushButton*>(controlOf(c_, f));
            setOperationOf(button, *f.onClick);
            QObject::connect(button, &QPushButton::clicked, this,
                             [this, button, operation = *f.onClick] {
                                 if (admittedClick_ == button) {
                                     admittedClick_ = nullptr;
                                     dispatch([this, operation] { drill_.run(operation); });
                                 } else
                                     press(operation, button, Way::Click);
                             });
        }
        // The key-down handler sits on the window and on the controls the form names; not on
        // Start, the frames or the banner.
        if (f.flags & form::KeysToShortcuts)
            keypad_.watch(controlOf(c_, f));
    }
    QObject::connect(c_.scoreTimer, &QTimer::timeout, this, &MainWindow::refreshScore);
    QObject::connect(c_.reseedTimer, &QTimer::timeout, this, &MainWindow::reseed);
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

// The gate: the control must take input, and no other operation may be running. Operations nest
// otherwise, since a dialog or box runs its own event loop: presses that reach a blocked window
// through assistive technology would start a second operation inside the first, or stack error
// boxes without end.
//
// The keyboard user's hands stay on the answer: an admitted laptop key makes the answer box
// ready before the operation runs, so that a screen reader speaks what it shows last and does not
// cut it short with the selection. The box keeps the focus whatever the operation then does, an
// error included: the drill goes on where it was, and the next key typed is an answer. Entering
// the box from elsewhere selects its text, as any entry by the keyboard does; a key that leaves
// the question on display leaves a box that had the focus as it was.
void MainWindow::press(Operation operation, QWidget* control, Way way) {
    if (busy_ || (control && !takesInput(control)))
        return;
    if (way == Way::LaptopKey) {
        c_.Ans->setFocus(Qt::ShortcutFocusReason);
        if (showsQuestion(operation))
            c_.Ans->selectAll();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && way == Way::Accessible) {
        // A screen reader's Press looks like a click: the button is shown down for a moment, and
        // the click that follows comes through here as one, after the reader's call returns.
        button->animateClick();
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && way != Way::Click) {
        // Taken back by the click's handler before the operation runs: a click that comes while
        // the operation's dialog is up goes through the gate.
        admittedClick_ = button;
        button->click();
        admittedClick_ = nullptr;
        return;
    }
    dispatch([this, operation] { drill_.run(operation); });
}

// Runs one step of the drill (an admitted operation, a timer's tick). An error ends the step
// where it was raised, keeping what it changed before; it is shown once the step is over, so that
// nothing of it is still running while the box is up. Nothing may leave through Qt's event loop,
// so the memo's update and the report itself run under the same watch.
template <typename Step> void MainWindow::dispatch(Step&& step) {
    struct Busy {
        bool& flag;
        bool was;
        explicit Busy(bool& f) : flag(f), was(f) { flag = true; }
        ~Busy() { flag = was; }
    } busy(busy_);
    std::exception_ptr error;
    try {
        step();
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

void MainWindow::refreshScore() {
    dispatch([this] { drill_.refreshScore(); });
}
void MainWindow::reseed() {
    dispatch([this] { drill_.reseed(); });
}

} // namespace marbelin
