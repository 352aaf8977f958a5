#pragma once
// MainWindow, the main window: owns every control of the window, lays them out at their fixed
// places, holds the one Drill of the run and routes each button click, key and timer tick to
// it. Every press of an operation, however delivered, comes in through press(), the one place
// where the drill's rules on what may run are enforced; every operation and tick then runs in
// dispatch(), where an error that ends it is caught and reported. The drill logic itself lives
// in the engine.
#include "controls/error_report.h"
#include "controls/open_dialog.h"
#include "controls/widget_roles.h"
#include "controls/widgets.h"
#include "engine/drill.h"
#include "keys/drill_keys.h"
#include "keys/keypad.h"
#include "keys/press_entry.h"
#include "window/announcer.h"
#include "window/components.h"

#include <QWidget>

#include <cstdint>
#include <exception>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace marbelin {

// Builds the components on window with their stored settings (main_window_layout.cpp).
Components buildComponents(QWidget* window);

// The most characters the two boxes the user types into hold: as many as the longest field a
// deck's reader collects (64 KB), and 16 times the longest line of a quiz file (4095 bytes), so
// that every answer a quiz or a deck holds can be typed whole, while text that arrives any other
// way (a paste, assistive technology) stays small enough for every text call on it to answer at
// once.
inline constexpr int kTypedTextLength = 65536;

// The window's client size: what an outer size of 628x507 leaves inside a classic frame
// (4-pixel borders and a 19-pixel title bar).
inline constexpr int kClientWidth = 620;
inline constexpr int kClientHeight = 480;

class MainWindow : public QWidget, public PressEntry {
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one gate of every press: it runs operation when no other operation is running (its
    // dialog or box is up) and control, the control that stands for it, takes input (shown,
    // enabled, not blocked by a modal window). A null control is no control: only the running
    // operation counts (the keypad, which works from anywhere; the program's own runs). A press
    // that is not a click shows as the button's click to whoever follows its clicks.
    void press(Operation operation, QWidget* control, Way way) override;
    // An operation the program runs itself (a file named on the command line, a script's step).
    void run(Operation operation) { press(operation, nullptr, Way::Program); }

    // The timers' ticks: they run whatever is up, as the score line keeps counting.
    void refreshScore();
    void reseed();

    // Reports an error that reached the event loop from outside any operation (Qt's own
    // handlers, accessibility calls among them) as an operation's error is reported. While a
    // report is already up it goes to the standard error output instead: boxes never nest.
    void reportEscaped(std::exception_ptr error);

    // Replace where errors and notices go, and which open dialog runs; nullptr restores the
    // message boxes and the file dialog.
    void setReporter(Reporter* reporter);
    void setOpenDialog(OpenDialog* dialog);

    // Stops the score refresh and the reseeding, for runs that tick them by hand or not at all
    // (the scenario driver, the screenshot, tests).
    void stopTimers();

    const Components& components() const { return c_; }
    Drill& drill() { return drill_; }
    const Drill& drill() const { return drill_; }
    const LineList& questionLines() const { return question_; }
    const LineList& listWrongLines() const { return *listWrong_; }
    const TextBox& indexText() const { return index_; }
    // How quiz text crosses to the controls: in the loaded quiz's encoding.
    const QuizTextCodec& quizText() const { return quizText_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    template <typename Step> void dispatch(Step&& step);
    void report(std::exception_ptr error);
    void connectEvents();

    Components c_;
    std::vector<KeypadKey> keypadKeys_; // from the form's rows
    KeypadFilter keypad_;
    DrillKeys keys_;
    MessageBoxReporter messageBoxes_;
    QuizFileDialog fileDialog_;
    ReporterSlot reporter_;
    OpenDialogSlot open_;
    QuizTextCodec quizText_; // follows the drill's quiz encoding
    EditText ans_, ansBox_, qNum_, score_, skip_;
    PlainText index_;
    MemoLines question_;
    ListBoxLines* listWrong_; // owned by the window as a QObject child
    ShowHide openButton_, start_, group_;
    ComboChoice direction_;
    Announcer announcer_; // speaks what the drill reports, for screen readers
    Drill drill_;
    // Set while an operation, or the report of its error, is running.
    bool busy_ = false;
    // The button whose press, admitted, is being shown as its click: the click runs unchecked.
    const QWidget* admittedClick_ = nullptr;
};

} // namespace marbelin
