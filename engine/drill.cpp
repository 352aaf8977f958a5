#include "drill.h"

#include "errors.h"
#include "text_encoding.h"

#include <ctime>
#include <new>

namespace marbelin {

Drill::Drill(const Controls& controls)
    : c_(controls), clock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      quizEncoding_(kUtf8) {}

std::int32_t Drill::LineStatus(std::int64_t line) const {
    if (line < 0 || static_cast<std::uint64_t>(line) >= lineStatus_.size())
        return lsUnseen;
    return lineStatus_[static_cast<std::size_t>(line)];
}

void Drill::setLineStatus(std::int32_t line, std::int32_t status) {
    std::int32_t& entry = lineStatus_[static_cast<std::size_t>(line)];
    if (entry == lsUnseen && status != lsUnseen) {
        if (auto number = holder_.questionNumberOf(line)) {
            const auto position = static_cast<std::size_t>(*number - 1);
            if (position / 64 < unseenBits_.size())
                unseenBits_[position / 64] &= ~(std::uint64_t{1} << (position % 64));
        }
    }
    entry = status;
    if (status == lsWrong)
        wrongLines_.insert(line);
    else
        wrongLines_.erase(line);
}

void Drill::Button3Click() {
    if (!c_.Open->execute())
        return;
    c_.Button3->setVisible(false);
    c_.Start->setVisible(true);

    // A failed load leaves no lines at all, so the drill state stays consistent with List.
    list_ = QuizText();
    quizEncoding_ = kUtf8;
    holder_ = QuestionIndex();
    lineStatus_.clear();
    wrongLines_.clear();
    unseenCursor_ = 0;
    unseenBits_.clear();

    QuizText loaded = QuizText::load(c_.Open->fileName());
    try {
        lineStatus_.assign(loaded.count(), lsUnseen);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    list_ = std::move(loaded);
    quizEncoding_ = decideQuizEncoding(std::string_view(list_.bytes()).substr(0, list_.textEnd()),
                                       localeCharset());
    Reseed();
    holder_.build(list_);
    // Should this fail, firstUnseenLine reads the statuses themselves.
    try {
        unseenBits_.assign((holder_.count() + 63) / 64, ~std::uint64_t{0});
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    if (holder_.count() % 64 != 0)
        unseenBits_.back() = (std::uint64_t{1} << (holder_.count() % 64)) - 1;
}

void Drill::StartClick() {
    c_.Group->setVisible(true);
    c_.Start->setVisible(false);
    state_.Position = 0;
    ShowQuestion();
}

void Drill::ShowQuestion() {
    state_.AnswerState = asReady;
    c_.Question->clear();
    int met = 0;
    const auto lineCount = static_cast<std::int64_t>(list_.count());
    // 64-bit while scanning: the step past the last line must not overflow.
    std::int64_t pos = state_.Position;
    while (pos >= 0 && pos < lineCount && met < 2) {
        std::string_view line = list_.line(static_cast<std::size_t>(pos));
        std::size_t colon = firstColon(line);
        if (colon != line.npos) {
            if (met == 0) {
                state_.CurrentLine = static_cast<std::int32_t>(pos);
                expectedAnswer_.assign(line.substr(0, colon));
                questionText_.assign(line.substr(colon + 1));
                c_.Question->add(questionText_);
                if (auto number = holder_.questionNumberOf(pos))
                    c_.QNum->setText("Question " + std::to_string(*number));
                questionDisplayed_ = true;
                met = 1;
            } else {
                met = 2;
            }
        } else if (met == 1) {
            c_.Question->add(line);
        }
        ++pos;
    }
    state_.Position = static_cast<std::int32_t>(pos - 1);
}

void Drill::Timer1Timer() {
    c_.Index->setText(std::to_string(state_.Position));
    c_.Score->setText("Score: " + std::to_string(state_.Correct) + "/" +
                      std::to_string(state_.Attempted));
}

void Drill::Reseed() {
    random_.seed(static_cast<std::uint32_t>(clock_()));
}

void Drill::AnswerClick() {
    if (state_.AnswerState != asReady || !questionDisplayed_)
        return;
    const std::int32_t line = state_.CurrentLine;
    if (lineStatus_[static_cast<std::size_t>(line)] == lsUnseen)
        ++state_.Attempted;
    c_.AnsBox->setText(expectedAnswer_);
    c_.Question->clear();
    const std::optional<std::string> typed = c_.Ans->quizBytes();
    if (typed && *typed == expectedAnswer_) {
        ++state_.Correct;
        state_.AnswerState = asRight;
        setLineStatus(line, lsRight);
        c_.Question->add(kCorrectText);
    } else {
        state_.AnswerState = asWrong;
        setLineStatus(line, lsWrong);
        c_.Question->add(kIncorrectText);
    }
}

void Drill::OverrideClick() {
    if (state_.AnswerState != asWrong) {
        c_.notice->showMessage(kNothingToOverrideText);
        return;
    }
    state_.AnswerState = asOverridden;
    setLineStatus(state_.CurrentLine, lsRight);
    ++state_.Correct;
}

void Drill::FormKeyDown(std::uint16_t Key) {
    if (Key == VK_NUMPAD1)
        AnswerClick();
    else if (Key == VK_NUMPAD2)
        OverrideClick();
    else if (Key == VK_NUMPAD3)
        NextRandom();
}

void Drill::showFinished() {
    c_.Question->clear();
    c_.Question->add(kFinishedText);
}

} // namespace marbelin
