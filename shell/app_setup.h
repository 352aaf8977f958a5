#pragma once
// What every process that shows the window sets up once on its QApplication: the application
// title, the widget style, the substitutes for the two font names the window asks for, the
// application icon, and the accessible interfaces of its widgets; and the fonts of those two
// faces as the window uses them. Owns nothing; the window itself is built by MainWindow.
#include "messages.h"

#include <QFont>
#include <QString>

class QApplication;

namespace marbelin {

// The application title: the caption of every error box and notice dialog.
inline constexpr const char* kApplicationTitle = "Marbelin";

// The main window's caption: name, credit, version (%1) and address, joined by " -- ".
inline constexpr const char* kWindowCaption =
    N_("Marbelin -- by the Marbelin team -- Version %1 -- www.marbelin.example");
inline constexpr const char* kVersion = "1.3";

// The window asks for these two faces by name; neither exists on a Debian desktop.
inline constexpr const char* kSansSerifFace = "MS Sans Serif";
inline constexpr const char* kVerdanaFace = "Verdana";

// Maps the two face names to installed fonts (Liberation Sans for the sans serif; DejaVu Sans,
// which descends from a face drawn to the same wide, open proportions as Verdana, for Verdana),
// so the result does not depend on whatever fontconfig happens to pick.
void installFontSubstitutes();

// The width, in percent, at which the sans serif face is drawn. Liberation Sans is wider than
// the face the controls were sized for: at full width "Next Rand" and "List Wrong" fill their
// 57-pixel buttons edge to edge. At 82% every caption fits its button with the style's
// margins and a few pixels to spare, at its full character height. Neither Debian font package
// the program uses has a condensed sans serif, so Qt narrows the glyphs itself.
inline constexpr int kSansSerifStretch = 82;

// A font of one of the window's two faces at a character height in pixels, at the width its
// substitute is drawn at. The width is set on every font, so that none inherits another's.
QFont windowFont(const char* face, int pixels, bool bold = false);

void setupApplication(QApplication& app);

} // namespace marbelin
