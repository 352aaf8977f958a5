#include "window/fonts.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace marbelin {

QString hanFace(const std::string& language) {
    static const std::pair<const char*, const char*> faces[] = {
        {"ja", "Noto Sans CJK JP"},
        {"ko", "Noto Sans CJK KR"},
        {"zh_CN", "Noto Sans CJK SC"},
        {"zh_TW", "Noto Sans CJK TC"},
    };
    // The whole name must match: "zh_TW" finds a face, "zh" alone does not.
    for (const auto& [name, face] : faces)
        if (language == name)
            return face;
    return {};
}

void installFontSubstitutes(const std::string& language) {
    QStringList sansSerif{"Liberation Sans", "DejaVu Sans"};
    QStringList verdana{"DejaVu Sans", "Liberation Sans"};
    if (const QString han = hanFace(language); !han.isEmpty()) {
        sansSerif << han;
        verdana << han;
    }
    // insertSubstitutions adds to the list already there. Without clearing it, a call with "ko"
    // after one with "ja" would leave the Japanese face ahead of the Korean one.
    QFont::removeSubstitutions(kSansSerifFace);
    QFont::removeSubstitutions(kVerdanaFace);
    QFont::insertSubstitutions(kSansSerifFace, sansSerif);
    QFont::insertSubstitutions(kVerdanaFace, verdana);
}

QFont windowFont(const char* face, int pixels, bool bold) {
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStretch(QString(face) == kSansSerifFace ? kSansSerifStretch : QFont::Unstretched);
    return font;
}

} // namespace marbelin
