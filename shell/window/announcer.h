#pragma once
// Speaks what the drill shows without moving the focus. Qt 6.4 offers no announcement to
// assistive technology, and its AT-SPI bridge drops alerts; what a screen reader does present,
// wherever its focus is, is a notification appearing. So each announcement sets the text of an
// Announcement and shows it (hiding it first, should it still be up from the one before).
// The Announcement never draws, takes no input and has no size: nothing changes on the screen.
#include "accessibility/announcement.h"
#include "controls/widget_roles.h"
#include "engine/roles.h"

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace marbelin {

// What is announced, from what the drill reports (DrillObserver):
// - a question put on display: its number and its lines;
// - an answer checked: the verdict and the right answer;
// - an answer overridden: that it now counts as right (the screen shows only the score);
// - the end of the quiz: the message the question area shows;
// - the wrong answers listed: how many, and the first rows (a list may be long);
// - a deck open: that its direction may be chosen before Start, and the one it is in.
// Error boxes and notices are dialogs, which a screen reader reads by itself.
// Each announcement is at most kSpokenUnits UTF-16 units, an ellipsis included when something
// was left out: a question of thousands of lines, or a stored answer of megabytes, is cut, since
// no one listens to more and a client copies the whole name at every change. The bound is
// smaller than what the controls show (display_bound.h).
inline constexpr qsizetype kSpokenUnits = 1000;
QString questionAnnouncement(const QString& questionNumber, const QStringList& lines);
QString verdictAnnouncement(bool right, const QString& storedAnswer);
QString overrideAnnouncement();
QString wrongAnswersAnnouncement(int count, const QStringList& firstRows);
// A deck open, its direction to be chosen before Start.
QString directionAnnouncement(const QString& chosen);

// Hears what each operation of the drill did and speaks it once the operation is over (the
// window's dispatch calls speak()), through an Announcement on the window. Keeps only what the
// last report of the operation needs; builds nothing while no assistive technology listens.
// A deck's direction choice is also spoken when a screen reader's bridge comes up after the deck
// was opened (a deck named on the command line opens as the window shows, which can be before
// the bridge has reached the accessibility bus): it waits for the reader, until Start.
class Announcer : public DrillObserver, private QAccessible::ActivationObserver {
  public:
    Announcer(QWidget* window, const QuizTextCodec* quizText);
    ~Announcer() override;

    void questionShown(std::optional<std::size_t> number) override;
    void questionLine(std::string_view line) override;
    void answerChecked(bool right, std::string_view storedAnswer) override;
    void answerOverridden() override;
    void quizFinished() override;
    void wrongAnswersListed(const std::vector<std::string>& rows) override;
    void directionOffered(std::string_view chosen) override;

    // Speaks what the operation just over reported, if anything.
    void speak();

  private:
    Announcement* announcement_;
    const QuizTextCodec* quizText_;
    // The question label as the last scan that found a numbered question left it.
    QString questionNumber_; // "Question 1" until a question is shown
    QStringList questionLines_;
    qsizetype questionUnits_ = 0;
    bool questionPending_ = false;
    QString pending_; // any other announcement waiting for speak()
    QString offered_; // the direction announcement while the choice is up

    void accessibilityActiveChanged(bool active) override;
};

} // namespace marbelin
