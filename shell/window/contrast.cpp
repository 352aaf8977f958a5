/*
 * Measures how far two colours stand apart and picks one that can be read. The luminance of each
 * colour feeds the ratio, and the ratio decides between candidates. Luminance ignores alpha, so
 * readableOn flattens translucent colours with composited before it measures them.
 */
#include "window/contrast.h"

#include <algorithm>
#include <cmath>

namespace marbelin {

namespace {

// Undoes the sRGB encoding of one channel, given from 0 to 1, so that the luminance weights add up
// amounts of light: an encoded 0.5 gives about 0.214.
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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composited(const QColor& colour, const QColor& beneath) {
    const QColor top = colour.toRgb(), under = beneath.toRgb();
    const double alpha = top.alphaF();
    const auto mix = [alpha](double over, double below) {
        return over * alpha + below * (1 - alpha);
    };
    // Half-transparent white over black gives 0.5 in each channel. No alpha is passed, which makes
    // the result opaque.
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), under.redF())),
                            static_cast<float>(mix(top.greenF(), under.greenF())),
                            static_cast<float>(mix(top.blueF(), under.blueF())));
}

QColor blackOrWhiteOn(const QColor& fill) {
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrastRatio(black, fill) >= contrastRatio(white, fill) ? black : white;
}

QColor readableOn(const QColor& wanted, const QColor& fill, const QPalette& scheme,
                  QPalette::ColorGroup group) {
    // A scheme may leave colours transparent (#00000000 for the selection): what shows is then
    // what lies beneath, and that is what the text must stand out from.
    const QColor shownFill = composited(fill, scheme.color(group, QPalette::Window));
    const auto readable = [&](const QColor& text) {
        return contrastRatio(composited(text, shownFill), shownFill) >= kTextContrast;
    };
    // Returned as it was given, alpha included: the composited colour serves only for measuring.
    if (readable(wanted))
        return wanted;
    for (QPalette::ColorRole role :
         {QPalette::HighlightedText, QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        const QColor candidate = scheme.color(group, role);
        if (readable(candidate))
            return candidate;
    }
    // Needs no test of its own: the lowest contrast this choice can give is still above
    // kTextContrast.
    return blackOrWhiteOn(shownFill);
}

} // namespace marbelin
