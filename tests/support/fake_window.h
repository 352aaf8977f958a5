#pragma once
// Plain stand-ins for the window's controls, so the drill runs without any window.
#include "engine/drill.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace marbelin::test {

// Makes a fake control fail as a control out of memory does: after `failAfter` more calls that
// can fail (reading or setting a text, adding a line) every such call raises EOutOfMemory,
// until failAfter is set back to -1. Memory running out in a fake itself raises the same.
struct ControlFault {
    mutable long failAfter = -1;
    void hit() const;
};

struct FakeTextBox : TextBox {
    std::string value;
    ControlFault fault;
    explicit FakeTextBox(std::string v = {}) : value(std::move(v)) {}
    std::string text() const override;
    void setText(std::string_view t) override;
};

struct FakeLineList : LineList {
    std::vector<std::string> lines;
    // Refuses further lines once this many are held (to try "Unable to insert a line").
    std::size_t capacity = static_cast<std::size_t>(-1);
    ControlFault fault;
    void clear() override { lines.clear(); }
    void add(std::string_view line) override;
    std::size_t count() const override { return lines.size(); }
    std::string at(std::size_t i) const override { return lines.at(i); }
};

struct FakeShowable : Showable {
    bool visible;
    explicit FakeShowable(bool v) : visible(v) {}
    void setVisible(bool v) override { visible = v; }
};

// The direction choice: the texts offered, the one chosen, and whether it is shown.
struct FakeChoice : Choice {
    std::vector<std::string> texts;
    std::size_t chosenIndex = 0;
    bool visible = false;
    void setVisible(bool v) override { visible = v; }
    void setChoices(const std::vector<std::string>& t, std::size_t chosen) override {
        texts = t;
        chosenIndex = chosen;
    }
    std::size_t chosen() const override { return chosenIndex; }
};

// The open dialog: gives `name`, or is cancelled. A test may have something happen while it
// runs (the file vanishing, say) or when the drill asks it for the name (an error raised).
struct FakeOpenDialog : OpenDialog {
    bool accept = true;
    std::string name;
    int runs = 0;
    // Run while the dialog is up, as the user's other presses would be (a modal dialog runs its
    // own event loop); it may change name and accept, as the user choosing would, or remove the
    // file chosen.
    std::function<void()> whileUp;
    // Run when the drill asks for the chosen name: it may raise an error.
    std::function<void()> whenAsked;
    bool execute() override {
        ++runs;
        if (whileUp)
            whileUp();
        return accept;
    }
    std::string fileName() const override;
};

struct FakeNotice : Notice {
    std::vector<std::string> shown;
    void showMessage(std::string_view text) override;
};

// The window as the drill sees it, with the contents controls have at start-up.
struct FakeWindow {
    FakeTextBox Ans{"Ans"}, AnsBox, QNum{"Question 1"}, Score{"Score:"}, scanPosition,
        Skip{"Question #"};
    FakeLineList Question, ListWrong;
    FakeShowable openButton{true}, Start{false}, Group{false};
    FakeOpenDialog Open;
    FakeNotice notice;
    Drill drill;

    FakeWindow() : drill(controls()) {
        Question.lines = {kQuestionAtStart};
        drill.setClock([] { return std::int64_t{1000}; });
    }
    Controls controls() {
        return Controls{.Ans = &Ans,
                        .AnsBox = &AnsBox,
                        .QNum = &QNum,
                        .Score = &Score,
                        .scanPosition = &scanPosition,
                        .Skip = &Skip,
                        .Question = &Question,
                        .ListWrong = &ListWrong,
                        .openButton = &openButton,
                        .Start = &Start,
                        .Group = &Group,
                        .Open = &Open,
                        .notice = &notice};
    }
    // Opens a quiz held in a temporary file with the given bytes, its name ending in suffix
    // (a deck's extension opens it as a deck).
    void open(const std::string& bytes, const std::string& suffix = ".txt");
    // Opens the bytes and presses Start.
    void start(const std::string& bytes, const std::string& suffix = ".txt") {
        open(bytes, suffix);
        drill.start();
    }
    // Types text into Ans and presses Answer.
    void answer(const std::string& text) {
        Ans.value = text;
        drill.answer();
    }
    const QuizState& state() const { return drill.quizState(); }
};

// A file in the temporary folder, removed when the object goes.
class TempFile {
  public:
    explicit TempFile(const std::string& bytes, const std::string& suffix = ".txt");
    ~TempFile();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace marbelin::test
