#pragma once
// Contrast between colours as the WCAG defines it, and the choice of a text or focus colour that
// stays legible on whatever fill the user's colour scheme gives the window. Owns no state.
#include <QColor>
#include <QPalette>

namespace marbelin {

// The least contrast a text must have against what it is drawn on, and a focus indicator
// against what surrounds it.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kFocusContrast = 3.0;

// Relative luminance of an opaque sRGB colour, 0 for black to 1 for white.
double relativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black against white.
double contrastRatio(const QColor& a, const QColor& b);

// What shows where colour is painted over beneath: colour itself when opaque, otherwise the two
// mixed by colour's alpha (a fully transparent colour leaves beneath). The result is opaque;
// beneath is taken as opaque whatever its own alpha.
QColor composited(const QColor& colour, const QColor& beneath);

// Black or white, whichever stands out more against fill. Either reaches at least 4.58:1.
QColor blackOrWhiteOn(const QColor& fill);

// The colour to draw a text in on fill: wanted where it reaches kTextContrast; otherwise the
// first of the scheme's own text colours (selected text, window text, box text, button text,
// in that order, from colour group `group`) that does; otherwise black or white. Colours are
// measured as they show: a fill that is not opaque over the scheme's window colour, which lies
// beneath every control, and a text that is not opaque over that.
QColor readableOn(const QColor& wanted, const QColor& fill, const QPalette& scheme,
                  QPalette::ColorGroup group = QPalette::Active);

} // namespace marbelin
