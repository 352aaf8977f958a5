#include "artwork.h"

#include "artwork_data.h"
#include "jpeg_decode.h"

#include <QPixmap>

namespace marbelin {

QImage bannerImage() {
    const auto bytes = artwork_data::bannerJpeg();
    return decodeJpeg(bytes.data(), bytes.size());
}

QIcon appIcon() {
    const auto bytes = artwork_data::iconPng();
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace marbelin
