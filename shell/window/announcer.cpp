#include "window/announcer.h"

#include "controls/texts.h"
#include "engine/drill.h"

#include <QAccessible>

#include <algorithm>
#include <limits>

namespace marbelin {

namespace {

// A list of wrong answers may run to many thousand rows; no one listens to them all.
constexpr int kRowsSpoken = 10;

// At most limit UTF-16 units of text (limit > 0): the text, or its start, never ending inside
// a surrogate pair, and an ellipsis.
QString spokenPart(const QString& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    qsizetype end = limit - 1;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

} // namespace

QString questionAnnouncement(const QString& questionNumber, const QStringList& lines) {
    QStringList shown;
    qsizetype units = 0;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        shown << spokenPart(line, kSpokenUnits);
        units += shown.back().size();
        if (units > kSpokenUnits)
            break;
    }
    if (shown.isEmpty())
        return trFormat("%1: no question text.", {questionNumber});
    return spokenPart(trFormat("%1: %2", {questionNumber, shown.join(' ')}), kSpokenUnits);
}

QString verdictAnnouncement(bool right, const QString& storedAnswer) {
    // The screen shows the stored answer in its frame; a listener hears it named for what it
    // is, the answer that was expected.
    return spokenPart(
        // TRANSLATORS: spoken by a screen reader after Answer; %1 the verdict as the question
        // area shows it, %2 the answer the quiz expected.
        trFormat("%1 The right answer: %2", {trText(right ? kCorrectText : kIncorrectText),
                                             spokenPart(storedAnswer, kSpokenUnits)}),
        kSpokenUnits);
}

QString overrideAnnouncement() {
    // TRANSLATORS: spoken by a screen reader after Override, which counts the answer just
    // judged wrong as right; the screen shows nothing but the score changing.
    return trText("Overridden: your answer now counts as right.");
}

QString wrongAnswersAnnouncement(int count, const QStringList& firstRows) {
    if (count == 0)
        return trText("Wrong answers: none.");
    QString text = trFormat("Wrong answers: %1.", {QString::number(count)});
    for (const QString& row : firstRows) {
        text += ' ' + spokenPart(row, kSpokenUnits) + '.';
        if (text.size() > kSpokenUnits)
            break;
    }
    if (count > firstRows.size())
        text += ' ' + trFormat("And %1 more.", {QString::number(count - firstRows.size())});
    return spokenPart(text, kSpokenUnits);
}

Announcer::Announcer(QWidget* window, const QuizTextCodec* quizText)
    : announcement_(new Announcement(window)), quizText_(quizText),
      questionNumber_(QString::fromStdString(questionNumberText(1))) {
    QAccessible::installActivationObserver(this);
}

Announcer::~Announcer() {
    QAccessible::removeActivationObserver(this);
}

void Announcer::accessibilityActiveChanged(bool active) {
    if (active && !offered_.isEmpty())
        announcement_->announce(offered_);
}

// Every report is dropped at once while no assistive technology is listening: a question of
// millions of lines then costs nothing here.
void Announcer::questionShown(std::optional<std::size_t> number) {
    if (number)
        questionNumber_ = QString::fromStdString(questionNumberText(*number));
    offered_.clear(); // the drill has started: the choice is gone
    if (!QAccessible::isActive())
        return;
    pending_.clear();
    questionLines_.clear();
    questionUnits_ = 0;
    questionPending_ = true;
}

void Announcer::questionLine(std::string_view line) {
    if (!questionPending_ || questionUnits_ > kSpokenUnits)
        return;
    // A UTF-16 unit takes at most three bytes of the quiz's text: this much of a line gives
    // all that can be spoken of it.
    const std::size_t bytes = 3 * static_cast<std::size_t>(kSpokenUnits) + 4;
    questionLines_ << quizText_->toQString(line.substr(0, bytes));
    questionUnits_ += questionLines_.back().size();
}

void Announcer::answerChecked(bool right, std::string_view storedAnswer) {
    if (!QAccessible::isActive())
        return;
    questionPending_ = false;
    const std::size_t bytes = 3 * static_cast<std::size_t>(kSpokenUnits) + 4;
    pending_ = verdictAnnouncement(right, quizText_->toQString(storedAnswer.substr(0, bytes)));
}

void Announcer::answerOverridden() {
    if (!QAccessible::isActive())
        return;
    questionPending_ = false;
    pending_ = overrideAnnouncement();
}

void Announcer::quizFinished() {
    if (!QAccessible::isActive())
        return;
    questionPending_ = false;
    pending_ = trText(kFinishedText);
}

void Announcer::wrongAnswersListed(const std::vector<std::string>& rows) {
    if (!QAccessible::isActive())
        return;
    questionPending_ = false;
    QStringList firstRows;
    const std::size_t bytes = 3 * static_cast<std::size_t>(kSpokenUnits) + 4;
    for (std::size_t row = 0; row < rows.size() && row < kRowsSpoken; ++row)
        firstRows << quizText_->toQString(std::string_view(rows[row]).substr(0, bytes));
    pending_ = wrongAnswersAnnouncement(
        static_cast<int>(std::min<std::size_t>(rows.size(), std::numeric_limits<int>::max())),
        firstRows);
}

QString directionAnnouncement(const QString& chosen) {
    // TRANSLATORS: spoken by a screen reader once a deck is open; %1 the direction it is in,
    // as the direction choice shows it ("Ask column 1, answer column 2").
    return QString::fromStdString(messages::format(
        messages::tr("Choose what the deck asks in the direction box, then Start. Now: %1"),
        {chosen.left(kSpokenUnits / 2).toStdString()}));
}

void Announcer::directionOffered(std::string_view chosen) {
    offered_ = directionAnnouncement(
        QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size())));
    if (!QAccessible::isActive())
        return;
    questionPending_ = false;
    pending_ = offered_;
}

void Announcer::speak() {
    if (questionPending_)
        pending_ = questionAnnouncement(questionNumber_, questionLines_);
    questionPending_ = false;
    questionLines_.clear();
    if (pending_.isEmpty())
        return;
    announcement_->announce(pending_);
    pending_.clear();
}

} // namespace marbelin
