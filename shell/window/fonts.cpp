#include "window/fonts.h"

#include <QString>
#include <QStringList>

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

} // namespace marbelin
