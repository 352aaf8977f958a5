#pragma once
// The program's own artwork, embedded in the binary: the banner picture and the window icon.
#include <QIcon>
#include <QImage>

namespace marbelin {

// The banner as stored (a baseline JPEG, 253x56), decoded by Qt's JPEG reader; a null image if
// the embedded data cannot be decoded.
QImage bannerImage();

// The same banner drawn at twice the size (506x112), for screens with more than one device
// pixel to the pixel; decoded the same way.
QImage bannerImage2x();

// The icon of the window and the application: the 32x32, 16-colour image and the desktop sizes
// 48 to 256, so that the window manager and the task switcher can each pick the size they
// show. Needs a QGuiApplication, like any QIcon holding a pixmap.
QIcon appIcon();

} // namespace marbelin
