#pragma once
// The program's own artwork, embedded in the binary: the banner picture and the window icon.
#include <QIcon>
#include <QImage>

namespace marbelin {

// The banner as stored (a baseline JPEG, 253x56), decoded with libjpeg; a null image if the
// embedded data cannot be decoded.
QImage bannerImage();

// The 32x32, 16-colour icon of the window and the application. Needs a QGuiApplication, like
// any QIcon holding a pixmap.
QIcon appIcon();

} // namespace marbelin
