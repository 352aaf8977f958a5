#include "app_setup.h"

#include "accessible_interfaces.h"
#include "artwork.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace marbelin {

void installFontSubstitutes() {
    QFont::insertSubstitutions(kSansSerifFace, {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions(kVerdanaFace, {"DejaVu Sans", "Liberation Sans"});
}

QFont windowFont(const char* face, int pixels, bool bold) {
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStretch(QString(face) == kSansSerifFace ? kSansSerifStretch : QFont::Unstretched);
    return font;
}

void setupApplication(QApplication& app) {
    // Not the display name: Qt would append that to the main window's caption.
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setDesktopFileName("marbelin");
    // One style everywhere, so that the window looks the same on every desktop and offscreen.
    if (QStyle* fusion = QStyleFactory::create("Fusion"))
        QApplication::setStyle(fusion);
    installFontSubstitutes();
    app.setWindowIcon(appIcon());
    installAccessibleFactory();
}

} // namespace marbelin
