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

// The window's controls as the drill sees them. Every pointer must be set.
struct Controls {
    TextBox* Ans = nullptr;
    TextBox* AnsBox = nullptr;
    TextBox* QNum = nullptr;
    TextBox* Score = nullptr;
    TextBox* Index = nullptr;
    TextBox* Skip = nullptr;
    LineList* Question = nullptr;
    LineList* ListWrong = nullptr;
    Showable* Button3 = nullptr;
    Showable* Start = nullptr;
    Showable* Group = nullptr;
    OpenDialog* Open = nullptr;
    Notice* notice = nullptr;
};

} // namespace marbelin
