#include "accessibility/text_positions.h"

#include <QFont>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace marbelin {

namespace {

// Texts up to this length are asked of the whole line: at most a few hundred thousand glyph
// additions, less than laying the text out a second time.
constexpr qsizetype kWholeUpTo = 512;
// The length of each piece.
constexpr int kPieceLength = 64;
// Positions checked against the whole line once the pieces are laid out, spread over the text.
constexpr int kChecks = 8;

// Whether every character of text gets the same bidirectional level, so that its pieces lie
// side by side in the order of the text, each as it lies in the whole line (all left to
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

CaretPositions::CaretPositions(const QString& text, const QFont& font)
    : whole_(text, font), x_(static_cast<std::size_t>(text.size()) + 1, 0),
      known_(static_cast<std::size_t>(text.size()) + 1, false) {
    whole_.beginLayout();
    line_ = whole_.createLine();
    if (line_.isValid())
        line_.setLineWidth(std::numeric_limits<int>::max() / 2);
    whole_.endLayout();
    const qsizetype size = text.size();
    if (!line_.isValid() || size <= kWholeUpTo || !oneLevel(text))
        return;

    // The same text and font in short pieces: the same items, shaped alike, so within a piece
    // every position lies at one distance from where it lies in the whole line. Where one piece
    // ends the next begins, which carries that distance from piece to piece.
    pieces_ = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    pieces_->setTextOption(option);
    pieces_->beginLayout();
    for (;;) {
        QTextLine piece = pieces_->createLine();
        if (!piece.isValid())
            break;
        piece.setNumColumns(kPieceLength);
    }
    pieces_->endLayout();
    // Once laid out, the pieces are read as an unwrapped line: a wrapped line clips its
    // positions to its width, and a right-to-left piece ending in spaces would lose them.
    option.setWrapMode(QTextOption::NoWrap);
    pieces_->setTextOption(option);

    qreal along = line_.cursorToX(0);
    for (int k = 0; k < pieces_->lineCount(); ++k) {
        const QTextLine piece = pieces_->lineAt(k);
        const int from = piece.textStart();
        starts_.push_back(from);
        shifts_.push_back(along - piece.cursorToX(from));
        along = shifts_.back() + piece.cursorToX(from + piece.textLength());
    }
    // The reasoning above holds for the texts it is applied to; positions asked of the whole
    // line confirm it, each at the cost of one pass, and any difference leaves the whole line
    // to answer.
    bool same = !starts_.empty() && starts_.front() == 0;
    for (int c = 0; same && c <= kChecks; ++c) {
        const qsizetype at = size * c / kChecks;
        same = fromPieces(at) == line_.cursorToX(static_cast<int>(at));
    }
    if (!same) {
        pieces_.reset();
        std::fill(known_.begin(), known_.end(), false);
    }
}

qreal CaretPositions::at(qsizetype offset) const {
    const auto i = static_cast<std::size_t>(offset);
    if (!known_[i]) {
        x_[i] = pieces_ ? fromPieces(offset)
                        : (line_.isValid() ? line_.cursorToX(static_cast<int>(offset)) : 0);
        known_[i] = true;
    }
    return x_[i];
}

qreal CaretPositions::fromPieces(qsizetype offset) const {
    // The piece that holds offset; the end of the text belongs to the last piece.
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), static_cast<int>(offset));
    const auto k = static_cast<std::size_t>(next - starts_.begin()) - 1;
    const qreal x =
        shifts_[k] + pieces_->lineAt(static_cast<int>(k)).cursorToX(static_cast<int>(offset));
    x_[static_cast<std::size_t>(offset)] = x;
    known_[static_cast<std::size_t>(offset)] = true;
    return x;
}

} // namespace marbelin
