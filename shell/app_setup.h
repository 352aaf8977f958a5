#pragma once
// What every process that shows the window sets up once on its QApplication: the application
// title, the widget style, the substitutes for the two font names the window asks for, the
// application icon, and the accessible interfaces of its widgets. Owns nothing; the window
// itself is built by TTest.
#include <QString>

class QApplication;

namespace marbelin {

// The application title: the caption of every error box and notice dialog.
inline constexpr const char* kApplicationTitle = "Marbelin";

// The main window's caption: name, credit, version and address, joined by " -- ".
inline constexpr const char* kWindowCaption =
    "Marbelin -- by the Marbelin team -- Version 1.3 -- www.marbelin.example";

// The window asks for these two faces by name; neither exists on a Debian desktop.
inline constexpr const char* kSansSerifFace = "MS Sans Serif";
inline constexpr const char* kVerdanaFace = "Verdana";

// Maps the two face names to installed fonts of close metrics (Liberation Sans has the
// narrow proportions the buttons were laid out for; DejaVu Sans descends from a face drawn to
// the same wide, open proportions as Verdana), so the result does not depend on whatever
// fontconfig happens to pick.
void installFontSubstitutes();

void setupApplication(QApplication& app);

} // namespace marbelin
