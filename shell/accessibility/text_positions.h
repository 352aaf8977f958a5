#pragma once
// Where every caret position of a one-line text lies: the x that QTextLine::cursorToX gives for
// each offset of the text laid out on one line in a font. Asked of that line offset by offset,
// each answer adds up every glyph before it, so a whole text costs the square of its length.
// This lays the text out a second time in short pieces, which Qt shapes exactly as the whole
// line, and carries the distance between the two from piece to piece: each position then costs
// only the glyphs before it in Qt's item (at most 4,096 characters), and is found when first
// asked for and kept. Owns its two layouts of the text.
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QFont;

namespace marbelin {

class CaretPositions {
  public:
    CaretPositions(const QString& text, const QFont& font);

    // The x of offset (0 <= offset <= the text's size).
    qreal at(qsizetype offset) const;
    // Whether the positions come from the pieces; otherwise from the whole line offset by
    // offset (short texts, and texts whose pieces would not lie as they do in the whole line:
    // mixed directions, tabs).
    bool inPieces() const { return pieces_ != nullptr; }

  private:
    qreal fromPieces(qsizetype offset) const;

    QTextLayout whole_;
    QTextLine line_;
    std::unique_ptr<QTextLayout> pieces_;
    std::vector<int> starts_;   // where each piece starts
    std::vector<qreal> shifts_; // each piece's distance from the whole line
    mutable std::vector<qreal> x_;
    mutable std::vector<bool> known_;
};

} // namespace marbelin
