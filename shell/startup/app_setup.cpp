#include "app_setup.h"

#include "accessible_interfaces.h"
#include "artwork.h"
#include "fonts.h"
#include "names.h"

#include <QApplication>
#include <QStyleFactory>

namespace marbelin {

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
