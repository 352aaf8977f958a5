#include "text_positions.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace marbelin {

namespace {

// Texts up to this length are asked of Qt offset by offset: that costs at most a few hundred
// thousand glyph additions, less than laying the text out a second time.
constexpr qsizetype kAskEachUpTo = 512;
// The length of each piece of the second layout: the cost of a position is the glyphs before
// it on its piece.
constexpr int kPieceLength = 64;
// Positions checked against Qt's own after a pass, spread over the text.
constexpr int kChecks = 8;

// Whether every character of text gets the same bidirectional level, so that its pieces
// lie side by side in the order of the text, each as it lies in the whole line (all left to
// right, or all right to left). A tab's width depends on where it starts, so a text with one
// is not split either.
bool oneLevel(const QString& text) {
    bool left = false;  // a strong left-to-right character or a European number
    bool right = false; // a strong right-to-left character
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
        case QChar::DirEN:
            left = true;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            right = true;
            break;
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
        case QChar::DirB:
        case QChar::DirS:
            return false;
        default:
            break;
        }
        if (left && right)
            return false;
    }
    return true;
}

} // namespace

CaretPositions caretPositions(const QString& text, const QFont& font) {
    const qsizetype size = text.size();
    CaretPositions result;
    result.x.assign(static_cast<std::size_t>(size) + 1, 0);
    QTextLayout whole(text, font);
    whole.beginLayout();
    QTextLine line = whole.createLine();
    if (line.isValid())
        line.setLineWidth(std::numeric_limits<int>::max() / 2);
    whole.endLayout();
    if (!line.isValid())
        return result;
    const auto askEach = [&] {
        for (qsizetype i = 0; i <= size; ++i)
            result.x[static_cast<std::size_t>(i)] = line.cursorToX(static_cast<int>(i));
        result.onePass = false;
        return result;
    };
    if (size <= kAskEachUpTo || !oneLevel(text))
        return askEach();

    // The same text and font laid out again in short pieces: the same items, shaped alike, so
    // within a piece every position lies at a fixed distance from where it lies in the whole
    // line. Where one piece ends the next begins, which carries that distance from piece to
    // piece.
    QTextLayout pieces(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    pieces.setTextOption(option);
    pieces.beginLayout();
    for (;;) {
        QTextLine piece = pieces.createLine();
        if (!piece.isValid())
            break;
        piece.setNumColumns(kPieceLength);
    }
    pieces.endLayout();
    qreal shift = line.cursorToX(0);
    for (int k = 0; k < pieces.lineCount(); ++k) {
        const QTextLine piece = pieces.lineAt(k);
        const int from = piece.textStart();
        const int to = from + piece.textLength();
        shift -= piece.cursorToX(from);
        for (int i = from; i < to; ++i)
            result.x[static_cast<std::size_t>(i)] = shift + piece.cursorToX(i);
        shift += piece.cursorToX(to);
        if (k == pieces.lineCount() - 1)
            result.x[static_cast<std::size_t>(size)] = shift;
    }
    // The reasoning above holds for the texts it is applied to; a few positions asked of Qt
    // confirm it, each at the cost of one pass, and any difference falls back to asking Qt.
    for (int c = 0; c <= kChecks; ++c) {
        const qsizetype at = size * c / kChecks;
        if (result.x[static_cast<std::size_t>(at)] != line.cursorToX(static_cast<int>(at)))
            return askEach();
    }
    result.onePass = true;
    return result;
}

} // namespace marbelin
