#include "resources/artwork.h"

#include "resources/artwork_data.h"

#include <QPixmap>

#include <span>

namespace marbelin {

namespace {

// Qt's JPEG reader is libjpeg, the same library in Debian: the pixels are those libjpeg gives.
QImage decodedJpeg(std::span<const unsigned char> bytes) {
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
}

} // namespace

QImage bannerImage() {
    return decodedJpeg(artwork_data::bannerJpeg());
}

QImage bannerImage2x() {
    return decodedJpeg(artwork_data::bannerJpeg2x());
}

QIcon appIcon() {
    QIcon icon;
    for (const auto png :
         {artwork_data::iconPng(), artwork_data::iconPng48(), artwork_data::iconPng64(),
          artwork_data::iconPng128(), artwork_data::iconPng256()}) {
        QPixmap picture;
        picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace marbelin
