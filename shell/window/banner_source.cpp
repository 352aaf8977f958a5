#include "window/banner_source.h"

#include "resources/artwork.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace marbelin {

BannerSource::BannerSource(QLabel* banner) : QObject(banner), banner_(banner) {
    choose();
    banner->installEventFilter(this);
}

bool BannerSource::eventFilter(QObject*, QEvent* event) {
    // Checked as the banner is about to be drawn: that covers a window moved to a screen of
    // another scale, whatever event announced the move.
    if (event->type() == QEvent::Paint)
        choose();
    return false;
}

void BannerSource::choose() {
    const bool large = banner_->devicePixelRatioF() > 1.0;
    if (chosen_ && large == large_)
        return;
    chosen_ = true;
    large_ = large;
    QPixmap picture = QPixmap::fromImage(large ? bannerImage2x() : bannerImage());
    if (large)
        picture.setDevicePixelRatio(2.0); // the same 253x56 pixels, at two device pixels each
    banner_->setPixmap(picture);
}

} // namespace marbelin
