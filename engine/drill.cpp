#include "engine/drill.h"

#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "engine/deck_texts.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/text_encoding.h"

#include <ctime>
#include <new>
#include <utility>

namespace marbelin {

std::string questionNumberText(std::size_t number) {
    return messages::format(messages::tr("Question %1"), {std::to_string(number)});
}

Drill::Drill(const Controls& controls)
    : c_(controls), clock_([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      quizEncoding_(kUtf8) {}

std::int32_t Drill::lineStatus(std::int64_t line) const {
    if (line < 0 || static_cast<std::uint64_t>(line) >= lineStatus_.size())
        return lsUnseen;
    return lineStatus_[static_cast<std::size_t>(line)];
}

void Drill::setLineStatus(std::int32_t line, std::int32_t status) {
    // The set first: inserting is the one step that can fail, and then nothing has changed.
    if (status == lsWrong)
        orOutOfMemory([&] { wrongLines_.insert(line); });
    else
        wrongLines_.erase(line);
    std::int32_t& entry = lineStatus_[static_cast<std::size_t>(line)];
    if (entry == lsUnseen && status != lsUnseen) {
        if (auto number = questionIndex_.questionNumberOf(line)) {
            const auto position = static_cast<std::size_t>(*number - 1);
            if (position / 64 < unseenBits_.size())
                unseenBits_[position / 64] &= ~(std::uint64_t{1} << (position % 64));
        }
    }
    entry = status;
}

void Drill::openQuiz() {
    // The rule takes hold before the dialog runs: a call made while it is up (the dialog runs
    // its own event loop) finds the drill taken and does nothing.
    if (fileChosen_ || dialogUp_)
        return;
    dialogUp_ = true;
    bool chosen = false;
    try {
        chosen = c_.Open->execute();
    } catch (...) {
        dialogUp_ = false;
        throw;
    }
    dialogUp_ = false;
    if (!chosen)
        return;
    fileChosen_ = true;
    c_.openButton->setVisible(false);
    c_.Start->setVisible(true);

    // A deck from another program comes in as the quiz's own lines, with its encoding decided
    // by its reader; any other file is read as ever. Where the window offers the choice of
    // direction, the deck's bytes are kept until Start, to be read again in another.
    decks::ImportOptions options;
    options.direction = direction_;
    options.keepFileBytes = c_.direction != nullptr;
    decks::LoadedQuiz loaded = decks::loadQuizOrDeck(c_.Open->fileName(), localeCharset(), options);
    const std::string notice = loaded.deck ? decks::deckNotice(*loaded.deck) : std::string();
    std::vector<decks::DirectionChoice> choices;
    if (loaded.deck && c_.direction)
        choices = decks::directionChoices(*loaded.deck);
    takeOver(std::move(loaded.text), std::move(loaded.encoding), std::move(loaded.index));
    if (!choices.empty()) {
        deckFile_ = std::move(loaded.fileBytes);
        deck_ = std::move(loaded.deck);
        std::vector<std::string> texts;
        std::size_t chosen = 0;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            choices_.push_back(choices[i].direction);
            texts.push_back(std::move(choices[i].label));
            if (choices[i].direction == deck_->direction)
                chosen = i;
        }
        c_.direction->setChoices(texts, chosen);
        c_.direction->setVisible(true);
        observer().directionOffered(texts[chosen]);
    }
    // Once the deck is open, and once: how it was read and what could not be drilled of it.
    if (!notice.empty())
        c_.notice->showMessage(notice);
}

void Drill::takeOver(QuizText text, std::string encoding, std::optional<QuestionIndex> known) {
    // The lines, the index, the statuses and the encoding are built aside and taken over
    // together once all of them are there: a load that fails anywhere keeps nothing, and does
    // not reseed.
    // A deck's question lines are known from its reading; a quiz file's are found here.
    QuestionIndex index = known ? std::move(*known) : QuestionIndex();
    if (!known)
        index.build(text);
    static_assert(lsUnseen == 0, "a fresh status table is all zero");
    auto statuses = orOutOfMemory(
        [&] { return std::vector<std::int32_t, ZeroedAllocator<std::int32_t>>(text.count()); });
    list_ = std::move(text);
    questionIndex_ = std::move(index);
    lineStatus_ = std::move(statuses);
    quizEncoding_ = std::move(encoding);
    reseed();

    // The bits only speed up Continue; without memory for them the quiz works all the same.
    try {
        unseenBits_.assign((questionIndex_.count() + 63) / 64, ~std::uint64_t{0});
        if (questionIndex_.count() % 64 != 0)
            unseenBits_.back() = (std::uint64_t{1} << (questionIndex_.count() % 64)) - 1;
    } catch (const std::bad_alloc&) {
        unseenBits_.clear();
    }
}

void Drill::readChosenDirection() {
    if (!deck_)
        return;
    const std::size_t chosen = c_.direction->chosen();
    if (chosen < choices_.size() && choices_[chosen] != deck_->direction) {
        decks::ImportOptions options;
        options.direction = decks::requestFor(choices_[chosen]);
        decks::ImportedDeck deck =
            decks::importDeck(deck_->kind, std::string_view(deckFile_.data(), deckFile_.size()),
                              localeCharset(), options);
        // The opening's notice told what the first direction leaves out; this one is told
        // only where it leaves out otherwise.
        const std::string notice =
            deck.leftOutBy != deck_->leftOutBy ? decks::leftOutNotice(deck) : std::string();
        std::string encoding = deck.encoding;
        QuizText text = decks::quizTextOf(deck);
        takeOver(std::move(text), std::move(encoding), decks::questionIndexOf(deck));
        if (!notice.empty())
            c_.notice->showMessage(notice);
    }
    deck_.reset();
    QuizBytes().swap(deckFile_);
    choices_.clear();
}

void Drill::start() {
    readChosenDirection();
    if (c_.direction)
        c_.direction->setVisible(false);
    c_.Group->setVisible(true);
    c_.Start->setVisible(false);
    state_.position = 0;
    showQuestion();
}

void Drill::showQuestion() {
    state_.answerState = asReady;
    c_.Question->clear();
    int met = 0;
    const auto lineCount = static_cast<std::int64_t>(list_.count());
    // 64-bit while scanning: the step past the last line must not overflow.
    std::int64_t pos = state_.position;
    while (pos >= 0 && pos < lineCount && met < 2) {
        std::string_view line = list_.line(static_cast<std::size_t>(pos));
        std::size_t colon = firstColon(line);
        if (colon != line.npos) {
            if (met == 0) {
                // Both texts are copied before either is taken over, so that the answer
                // checked is always the one of CurrentLine.
                auto [answer, text] = orOutOfMemory([&] {
                    return std::pair(std::string(line.substr(0, colon)),
                                     std::string(line.substr(colon + 1)));
                });
                state_.currentLine = static_cast<std::int32_t>(pos);
                expectedAnswer_ = std::move(answer);
                questionText_ = std::move(text);
                questionDisplayed_ = true;
                met = 1;
                c_.Question->add(questionText_);
                const auto number = questionIndex_.questionNumberOf(pos);
                if (number)
                    c_.QNum->setText(orOutOfMemory([&] { return questionNumberText(*number); }));
                observer().questionShown(number ? std::optional<std::size_t>(*number)
                                                : std::nullopt);
                observer().questionLine(questionText_);
            } else {
                met = 2;
            }
        } else if (met == 1) {
            c_.Question->add(line);
            observer().questionLine(line);
        }
        ++pos;
    }
    state_.position = static_cast<std::int32_t>(pos - 1);
    if (met == 0)
        observer().questionShown(std::nullopt);
}

void Drill::refreshScore() {
    c_.scanPosition->setText(orOutOfMemory([&] { return std::to_string(state_.position); }));
    c_.Score->setText(orOutOfMemory([&] {
        return messages::format(messages::tr("Score: %1/%2"),
                                {std::to_string(state_.correct), std::to_string(state_.attempted)});
    }));
}

void Drill::reseed() {
    random_.seed(static_cast<std::uint32_t>(clock_()));
}

void Drill::answer() {
    if (state_.answerState != asReady || !questionDisplayed_)
        return;
    const std::int32_t line = state_.currentLine;
    // Every step that can fail comes before the first count changes, the status first among
    // them: a check that fails changes no count and can be tried again, and one that gets
    // past the status has closed the question, so it is never counted twice.
    // What was typed, in the quiz's encoding; nothing when it holds a character the encoding
    // has no place for, and such an answer is wrong.
    const std::optional<std::string> typed = c_.Ans->quizBytes();
    const bool right = typed && *typed == expectedAnswer_;
    c_.AnsBox->setText(expectedAnswer_);
    c_.Question->clear();
    const bool firstAnswer = lineStatus(line) == lsUnseen;
    setLineStatus(line, right ? lsRight : lsWrong);
    if (firstAnswer)
        ++state_.attempted;
    if (right) {
        ++state_.correct;
        state_.answerState = asRight;
    } else {
        state_.answerState = asWrong;
    }
    c_.Question->add(messages::tr(right ? kCorrectText : kIncorrectText));
    observer().answerChecked(right, expectedAnswer_);
}

void Drill::overrideVerdict() {
    if (state_.answerState != asWrong) {
        c_.notice->showMessage(messages::tr(kNothingToOverrideText));
        return;
    }
    setLineStatus(state_.currentLine, lsRight);
    state_.answerState = asOverridden;
    ++state_.correct;
    observer().answerOverridden();
}

void Drill::run(Operation operation) {
    switch (operation) {
    case Operation::Answer:
        return answer();
    case Operation::Override:
        return overrideVerdict();
    case Operation::NextRandom:
        return nextRandom();
    case Operation::Next:
        return next();
    case Operation::SkipTo:
        return skipTo();
    case Operation::ListWrong:
        return listWrongAnswers();
    case Operation::RedoWrong:
        return redoWrong();
    case Operation::ResumeUnseen:
        return resumeUnseen();
    case Operation::OpenQuiz:
        return openQuiz();
    case Operation::Start:
        return start();
    }
}

void Drill::showFinished() {
    c_.Question->clear();
    c_.Question->add(messages::tr(kFinishedText));
    observer().quizFinished();
}

} // namespace marbelin
