#pragma once
// The few things the drill needs of the window's controls. The engine talks to the window only
// through these, so it runs in tests against plain fakes. Text is bytes, passed unchanged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin {

// An edit box: read and replace its whole text.
class TextBox {
  public:
    virtual ~TextBox() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
    // What the box holds as bytes of the quiz, to be compared with them: nothing when it holds
    // a character that the quiz's encoding cannot represent, so that it can match no answer.
    // A box that holds bytes already gives its text.
    virtual std::optional<std::string> quizBytes() const { return text(); }
};

// A list of lines: the memo and the list boxes.
class LineList {
  public:
    virtual ~LineList() = default;
    virtual void clear() = 0;
    virtual void add(std::string_view line) = 0;
    // Many lines at once; a control may override this to fill itself in one go.
    virtual void addAll(const std::vector<std::string>& lines) {
        for (const auto& line : lines)
            add(line);
    }
    virtual std::size_t count() const = 0;
    virtual std::string at(std::size_t index) const = 0;
};

// Anything that can be shown or hidden.
class Showable {
  public:
    virtual ~Showable() = default;
    virtual void setVisible(bool visible) = 0;
};

// A choice among a few texts, one of them chosen: the direction a deck is drilled in, offered
// between opening it and Start. Its texts are UTF-8, not bytes of the quiz: they are the
// program's own words around the names the file gives its columns.
class Choice : public Showable {
  public:
    virtual void setChoices(const std::vector<std::string>& texts, std::size_t chosen) = 0;
    virtual std::size_t chosen() const = 0;
};

// The open-file dialog: run it modally, then read the full name of the chosen file.
class OpenDialog {
  public:
    virtual ~OpenDialog() = default;
    virtual bool execute() = 0;
    virtual std::string fileName() const = 0;
};

// The modal notice dialog.
class Notice {
  public:
    virtual ~Notice() = default;
    virtual void showMessage(std::string_view text) = 0;
};

// Told what each operation did, as the drill does it, for whoever tells the user by other means
// than the controls: the window's announcer speaks it to screen readers. Every call is made once
// the controls show what it reports. Text is bytes of the quiz, as in the controls.
class DrillObserver {
  public:
    virtual ~DrillObserver() = default;
    // A display scan ran: the question with this number is on display, or none when the scan
    // found no question line (the question area is then empty). Each line the question area
    // shows follows as questionLine, the question text first.
    virtual void questionShown(std::optional<std::size_t> number) { (void)number; }
    virtual void questionLine(std::string_view line) { (void)line; }
    // An answer was checked: the verdict, and the stored answer that is now revealed.
    virtual void answerChecked(bool right, std::string_view storedAnswer) {
        (void)right;
        (void)storedAnswer;
    }
    // Override counted the answer just judged wrong as right.
    virtual void answerOverridden() {}
    // Next or Next Rand found every question attempted: the end of the quiz is shown.
    virtual void quizFinished() {}
    // A deck is open and its direction may be chosen before Start; chosen is the text of the
    // direction it is in (UTF-8).
    virtual void directionOffered(std::string_view chosen) { (void)chosen; }
    // List Wrong listed these rows, in the list's order.
    virtual void wrongAnswersListed(const std::vector<std::string>& rows) { (void)rows; }
};

// The window's controls as the drill sees them. Every pointer but observer and direction must
// be set.
struct Controls {
    TextBox* Ans = nullptr;
    TextBox* AnsBox = nullptr;
    TextBox* QNum = nullptr;
    TextBox* Score = nullptr;
    TextBox* scanPosition = nullptr;
    TextBox* Skip = nullptr;
    LineList* Question = nullptr;
    LineList* ListWrong = nullptr;
    Showable* openButton = nullptr;
    Showable* Start = nullptr;
    Showable* Group = nullptr;
    OpenDialog* Open = nullptr;
    Notice* notice = nullptr;
    DrillObserver* observer = nullptr; // none: nobody is told
    Choice* direction = nullptr;       // none: a deck drills in the direction it was opened in
};

} // namespace marbelin
