/*
 * Picks a text colour that can be read on a fill: readableOn tries the wanted colour, then the
 * scheme's own roles, and falls back on black or white.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace marbelin {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter one goes on top, so the order of the arguments does not matter; black on white
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blackOrWhiteOn(const QColor& fill) {
    const QColor black(0, 0, 0), white(255, 255, 255);
    // The two ratios multiply to 21, so the better one is at least about 4.58; a tie gives black.
    return contrastRatio(black, fill) >= contrastRatio(white, fill) ? black : white;
}

QColor readableOn(const QColor& wanted, const QColor& fill, const QPalette& scheme,
                  QPalette::ColorGroup group) {
    if (contrastRatio(wanted, fill) >= kTextContrast)
        return wanted;
    for (QPalette::ColorRole role :
         {QPalette::HighlightedText, QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        const QColor candidate = scheme.color(group, role);
        if (contrastRatio(candidate, fill) >= kTextContrast)
            return candidate;
    }
    return blackOrWhiteOn(fill);
}

} // namespace marbelin
