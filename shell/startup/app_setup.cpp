#include "startup/app_setup.h"

#include "accessibility/accessible_interfaces.h"
#include "controls/names.h"
#include "resources/artwork.h"
#include "window/fonts.h"

#include <QApplication>
#include <QSettings>
#include <QStyleFactory>

namespace marbelin {

namespace {

// The program writes nothing. Qt's own file dialog keeps its state (the folders visited, the
// sidebar, the view) in the user's "QtProject" settings, and writes them out when it closes;
// Qt has no switch for that. The user's settings are put in a folder that can never be made,
// so that writing them out fails quietly while Qt keeps them in memory for the run: the dialog
// still remembers its history until the program ends.
void keepQtSettingsInMemory() {
    const QString nowhere = QStringLiteral("/dev/null/marbelin-writes-no-settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace

void setupApplication(QApplication& app) {
    keepQtSettingsInMemory();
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
