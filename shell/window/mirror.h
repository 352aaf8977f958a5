#pragma once
// The form's places as a right-to-left reader needs them. The form places every control for a
// left-to-right reader; in a right-to-left language each control stands where a mirror held at
// its parent's right edge shows it: the banner at the top right, the score at the top left, the
// buttons in reading order from the right. Owns the filter that keeps the client area's
// controls against its right edge as the window is resized.
#include <QObject>
#include <QRect>

#include <utility>
#include <vector>

class QWidget;

namespace marbelin {

// A control's place mirrored about its parent's width: the same top, size and distance from
// the right edge as the form gives it from the left.
constexpr QRect mirrored(const QRect& bounds, int parentWidth) {
    return {parentWidth - bounds.x() - bounds.width(), bounds.y(), bounds.width(), bounds.height()};
}

// Places the controls given mirrored in their parent, and again whenever the parent's width
// changes (the client area grows with the window). Installed on that parent, whose child it
// becomes.
class MirroredPlaces : public QObject {
  public:
    // The parent's controls, each with its place in the form.
    MirroredPlaces(QWidget* parent, std::vector<std::pair<QWidget*, QRect>> controls,
                   int initialWidth);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place(int width);

    std::vector<std::pair<QWidget*, QRect>> controls_;
};

} // namespace marbelin
