#pragma once
// Announcement: the widget through which the window speaks without moving the focus. A screen
// reader presents a notification appearing wherever its focus is, so announce() sets the text
// and shows the widget (hiding it first, should it still be up from the one before); the
// accessible interfaces present it as a notification named by its text. It never draws, takes
// no input and has no size: nothing changes on the screen.
#include <QString>
#include <QWidget>

namespace marbelin {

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

} // namespace marbelin
