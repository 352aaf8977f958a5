#pragma once
// The scenario driver: plays a script of user actions against the real window and writes what
// a user would see to a transcript. It owns the window, answers its open dialog as the script
// says, and writes errors and notices to the transcript instead of showing boxes. The timers
// tick only when the script says so. It writes English, whatever the locale, unless the script
// begins with "language LANG".
#include "controls/error_report.h"
#include "engine/roles.h"
#include "window/main_window.h"

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

namespace marbelin {
struct ControlForm;
}

namespace marbelin::drive {

// A line the driver does not understand: an unknown command or name, or a name shared by two
// controls.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Driver {
  public:
    explicit Driver(std::ostream& out);
    ~Driver();

    // Plays every line; returns the exit code (0, or 2 after a line it does not understand,
    // with the reason on err).
    int run(std::istream& in, std::ostream& err);
    // Plays one line; throws ScriptError.
    void runLine(const std::string& line);

  private:
    class Transcript : public Reporter {
      public:
        explicit Transcript(std::ostream& out) : out_(out) {}
        void showError(const std::string& text) override;
        void showNotice(const std::string& text) override;

      private:
        std::ostream& out_;
    };

    // Returns the name the script gave, or nothing when the script cancels.
    class ScriptedDialog : public OpenDialog {
      public:
        void arm(bool accept, std::string name);
        bool execute() override { return accept_; }
        std::string fileName() const override { return name_; }

      private:
        bool accept_ = false;
        std::string name_;
    };

    void buildWindow();
    void language(const std::string& name, bool first);
    void open(bool accept, const std::string& path);
    void click(const std::string& name);
    void set(const std::string& rest);
    void key(const std::string& name);
    void type(const std::string& text);
    void focus(const std::string& name);
    void show(const std::string& name);
    void visible(const std::string& name);
    void keys(const std::string& name);
    void printState();
    void printStatus(const std::string& argument);
    void printFocus();

    // The control a script names: by its object name, or else by its caption (a button's or a
    // frame's) or its accessible name, as the window's form lists them; the object name wins,
    // so "Answer" is the button and not the frame captioned so. A caption or accessible name
    // shared by two controls names neither (ScriptError); nullptr when nothing is so called.
    const ControlForm* entry(const std::string& name) const;
    QWidget* control(const std::string& name) const;
    bool refusedWhenHidden(QWidget* control, const std::string& name);

    std::ostream& out_;
    Transcript transcript_;
    ScriptedDialog dialog_;
    bool played_ = false; // a command has been played
    // last, so that it goes first and never reports to a dead transcript; made afresh by the
    // language command
    std::optional<MainWindow> window_;
};

} // namespace marbelin::drive
