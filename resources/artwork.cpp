#include "artwork.h"

#include "artwork_data.h"
#include "jpeg_decode.h"

#include <QPixmap>

namespace marbelin {

QImage bannerImage() {
    const auto bytes = artwork_data::bannerJpeg();
    return decodeJpeg(bytes.data(), bytes.size());
}

QImage bannerImage2x() {
    const auto bytes = artwork_data::bannerJpeg2x();
    return decodeJpeg(bytes.data(), bytes.size());
}

QIcon appIcon() {
    QIcon icon;
    for (auto bytes :
         {artwork_data::iconPng(), artwork_data::iconPng48(), artwork_data::iconPng64(),
          artwork_data::iconPng128(), artwork_data::iconPng256()}) {
        QImage image;
        if (image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG"))
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace marbelin
