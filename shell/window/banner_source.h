#pragma once
// Keeps the banner's picture in step with the screen the window is on: the stored picture where
// a pixel is one device pixel, the one drawn at twice the size where it is more (a scaled,
// HiDPI screen), so that the banner is sharp there instead of an enlargement. Owned by the
// banner it serves.
#include <QObject>

class QLabel;

namespace marbelin {

class BannerSource : public QObject {
  public:
    // Gives banner the picture for its present device pixel ratio and follows later changes.
    explicit BannerSource(QLabel* banner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose();

    QLabel* banner_;
    bool chosen_ = false;
    bool large_ = false;
};

} // namespace marbelin
