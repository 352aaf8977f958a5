#pragma once
// The drill of one window: the loaded quiz, the drill state and every operation behind the
// window's buttons, keys and timers. It owns no control: it reads and writes the window through
// the roles in Controls, so it runs the same against the real window and against test fakes.
// Operations raise the errors of errors.h (memory running out always as EOutOfMemory) and
// catch none. An operation that fails leaves the drill consistent: counts, statuses and the
// wrong-line set agree, and a failed answer check can be retried without counting twice.
#include "decks/direction.h"
#include "engine/deck_import.h"
#include "engine/messages.h"
#include "engine/operation.h"
#include "engine/question_index.h"
#include "engine/quiz_text.h"
#include "engine/random.h"
#include "engine/roles.h"
#include "engine/zeroed_allocator.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace marbelin {

enum AnswerStateCode : std::int32_t {
    asWrong = 0,      // answered wrongly: an override is accepted, an answer is not
    asReady = 1,      // on display and not yet answered: an answer is accepted
    asOverridden = 2, // the wrong answer was overridden: nothing more is accepted
    asRight = 3,      // answered right: nothing more is accepted
};

enum LineStatusCode : std::int32_t {
    lsUnseen = 0,
    lsWrong = 1,
    lsRight = 2,
};

struct QuizState {
    std::int32_t position = 0;
    std::int32_t attempted = 0;
    std::int32_t correct = 0;
    std::int32_t currentLine = 0;
    std::int32_t answerState = asReady;
};

// The verdicts name the buttons by their captions: a translation names them as it translates them.
// What the question area shows before a quiz is open (in the user's language, as its name).
inline constexpr const char* kQuestionAtStart = N_("Question");

inline constexpr const char* kCorrectText =
    N_("Correct. Click Next to continue or Continue if you were using: Do Wrong.");
inline constexpr const char* kIncorrectText =
    N_("Incorrect. Spelling or missing a word may be the issue. Click Override if you made a "
       "mistake on one of these and spelling doesn't matter.");
inline constexpr const char* kNothingToOverrideText = N_("There is nothing to override!");
inline constexpr const char* kFinishedText = N_("You have finished the quiz!");

// "Question N", as the question number box shows it.
std::string questionNumberText(std::size_t number);

class Drill {
  public:
    explicit Drill(const Controls& controls);

    // Open Quiz File: choose, load and index a quiz file. A drill takes one file: once the
    // dialog has given one, loaded or not, further calls do nothing (the window hides the
    // button for good at that moment), and so do calls made while the dialog is running. A
    // load that fails keeps nothing of the file.
    void openQuiz();
    // The direction the next openQuiz reads a deck in (the command line's); a quiz file opened
    // with one given is refused.
    void setDirection(const decks::DirectionRequest& direction) { direction_ = direction; }
    // Start: a deck is read again first if another direction was chosen for it than the one it
    // was opened in, and the notice tells what that direction leaves out, if that differs.
    void start();
    void showQuestion();
    void refreshScore();
    void reseed();

    void answer();
    void overrideVerdict();

    void next();
    void nextRandom();
    // Skip To: the question whose number stands in Skip.
    void skipTo();

    void listWrongAnswers();
    void redoWrong();
    void resumeUnseen();

    // Runs an operation by its name: the very steps of its own call above.
    void run(Operation operation);

    // Restarts the generator with a given seed (reseeding normally comes from the clock).
    void seedRandom(std::uint32_t seed) { random_.seed(seed); }
    // Replaces the clock that reseed reads (seconds since 1970).
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    const QuizState& quizState() const { return state_; }
    // lsUnseen for a line number the table does not cover.
    std::int32_t lineStatus(std::int64_t line) const;
    std::size_t lineStatusSize() const { return lineStatus_.size(); }
    const std::string& expectedAnswer() const { return expectedAnswer_; }
    const std::string& questionText() const { return questionText_; }
    const QuizText& quizLines() const { return list_; }
    const QuestionIndex& questionIndex() const { return questionIndex_; }
    // The encoding of the loaded quiz's text (an iconv name, see text_encoding.h), decided when
    // it was loaded; UTF-8 before any load and after a failed one. The drill itself never uses
    // it: the window shows and reads quiz text through it.
    const std::string& quizEncoding() const { return quizEncoding_; }

  private:
    // Takes over a quiz, its index and fresh statuses, built aside: a load that fails anywhere
    // keeps nothing.
    void takeOver(QuizText text, std::string encoding, std::optional<QuestionIndex> known = {});
    // Reads the open deck again in the direction chosen, if that is another.
    void readChosenDirection();
    DrillObserver& observer() { return c_.observer ? *c_.observer : noObserver_; }
    void setLineStatus(std::int32_t line, std::int32_t status);
    void showFinished();
    // Lowest question line that is still lsUnseen, or -1.
    std::int64_t firstUnseenLine();

    Controls c_;
    DrillObserver noObserver_; // told when the window has no observer
    QuizState state_;
    // Zero is lsUnseen: a fresh table is all unseen without being written.
    std::vector<std::int32_t, ZeroedAllocator<std::int32_t>> lineStatus_;
    std::string expectedAnswer_;
    std::string questionText_;
    Random random_;
    std::function<std::int64_t()> clock_;
    QuizText list_;
    QuestionIndex questionIndex_;
    std::string quizEncoding_;
    decks::DirectionRequest direction_;
    // While a deck's direction may still be chosen (from opening to Start): what it was read as,
    // its file's bytes and the directions offered.
    std::optional<decks::ImportedDeck> deck_;
    QuizBytes deckFile_;
    std::vector<decks::Direction> choices_;

    // Whether a display scan has found a question line yet: until then there is nothing to check.
    bool questionDisplayed_ = false;
    // Whether the open dialog has given a file: the drill then belongs to it for good.
    bool fileChosen_ = false;
    // Whether the open dialog is running: a further Open Quiz File then does nothing.
    bool dialogUp_ = false;
    // The question lines whose status is lsWrong, in file order.
    std::set<std::int32_t> wrongLines_;
    // questionIndex position below which every question has been attempted; statuses never return
    // to lsUnseen, so it only moves forward.
    std::size_t unseenCursor_ = 0;
    // One bit per questionIndex position, set while that question has never been attempted, so that
    // the search for the first unattempted question passes 64 attempted ones at a time instead
    // of reading every status once on the first Continue after a long drill. Empty when there
    // was no memory for it: the search then reads the statuses alone.
    std::vector<std::uint64_t> unseenBits_;
};

} // namespace marbelin
