#pragma once
// Where every caret position of a one-line text lies: the x that QTextLine::cursorToX gives for
// each offset of the text laid out on one line in a font. Qt's cursorToX adds up every glyph
// before the offset, so asking it for every offset costs the square of the length; this finds
// them all at the cost of one pass over the glyphs. Owns nothing.
#include <QString>

#include <vector>

class QFont;

namespace marbelin {

struct CaretPositions {
    std::vector<qreal> x; // one for each offset from 0 to the text's size, both included
    bool onePass = false; // false: asked of Qt offset by offset (short or mixed-direction text)
};

CaretPositions caretPositions(const QString& text, const QFont& font);

} // namespace marbelin
