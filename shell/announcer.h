#pragma once
// Speaks what the drill shows without moving the focus. Qt 6.4 offers no announcement to
// assistive technology, and its AT-SPI bridge drops alerts; what a screen reader does present,
// wherever its focus is, is a notification appearing. So each announcement sets the text of an
// Announcement and shows it (hiding it first, should it still be up from the one before).
// The Announcement never draws, takes no input and has no size: nothing changes on the screen.
#include <QString>
#include <QWidget>

namespace marbelin {

struct Components;

class Announcement : public QWidget {
  public:
    explicit Announcement(QWidget* parent);
    QString text() const { return text_; }
    void announce(const QString& text);

  protected:
    void paintEvent(QPaintEvent*) override {}

  private:
    QString text_;
};

// What is announced, from what the window shows once an operation is over:
// - the question area replaced by a verdict: the verdict and the stored answer;
// - the end-of-quiz message, as shown;
// - any other question area: a question, with its number from the question label;
// - the wrong answers listed: how many, and the first rows (a list may be long).
// Error boxes and notices are dialogs, which a screen reader reads by itself.
// Each announcement is at most kSpokenUnits UTF-16 units, an ellipsis included when something
// was left out: a question of thousands of lines, or a stored answer of megabytes, is cut, since
// no one listens to more and a client copies the whole name at every change. The bound is
// smaller than what the controls show (display_bound.h).
inline constexpr qsizetype kSpokenUnits = 1000;
QString questionAreaAnnouncement(const QString& questionNumber, const QString& questionArea,
                                 const QString& storedAnswer);
QString wrongAnswersAnnouncement(int count, const QStringList& firstRows);

// Creates the announcement on the window and has it follow the controls above.
void installAnnouncer(const Components& c);

} // namespace marbelin
