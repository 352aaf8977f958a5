/*
 * Implements Qt's text and editable-text interfaces once for single-line and multi-line widgets,
 * on top of hooks that the subclasses supply for the shown text, the selection and the geometry.
 * Offsets that arrive here are clamped or range-checked before a hook sees them. The calls for
 * text before, at and after an offset read the shown text, find the piece with span() and return
 * it through cut(). Changes go to the subclass's replaceText, which decides whether to accept
 * them.
 */
#include "accessibility/accessible_text_base.h"

#include <QWidget>

#include <algorithm>

namespace marbelin {

TextAccessible::TextAccessible(QWidget* widget, bool multiLine)
    : GatedAccessible<QAccessibleWidget>(widget, QAccessible::EditableText), multiLine_(multiLine) {
}

// The result travels as void*, so this must first be cast to the exact interface asked for; the
// base subobjects may lie at different addresses.
void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// There is at most one selection, index 0; another index gives the empty range 0, 0.
void TextAccessible::selection(int index, int* start, int* end) const {
    const Span s = index == 0 ? selected() : Span{};
    *start = static_cast<int>(s.start);
    *end = static_cast<int>(s.end);
}

int TextAccessible::selectionCount() const {
    const Span s = selected();
    return s.start < s.end ? 1 : 0;
}

void TextAccessible::addSelection(int start, int end) {
    setSelection(0, start, end);
}

void TextAccessible::removeSelection(int index) {
    if (index == 0)
        deselect();
}

void TextAccessible::setSelection(int index, int start, int end) {
    if (index == 0)
        select(clamp(start), clamp(end));
}

QString TextAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return shown();
    QString text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Description)
        text = hint();
    return text;
}

// Setting the value replaces the whole text through replaceText, so a read-only widget refuses it
// there.
void TextAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State TextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = readOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    if (multiLine_)
        state.multiLine = true;
    return state;
}

QRect TextAccessible::characterRect(int offset) const {
    // Rejected rather than clamped: placeOf also looks at offset + 1, so offset must be below the
    // count. With five characters, offset 5 gives an empty rectangle.
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect local = placeOf(offset);
    return QRect(textArea()->mapToGlobal(local.topLeft()), local.size());
}

int TextAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = textArea()->mapFromGlobal(point);
    if (!textArea()->rect().contains(local))
        return -1;
    return offsetAt(local);
}

// An end of -1 means the end of the text: with five characters, text(2, -1) gives the last three.
// An end before the start gives a null string.
QString TextAccessible::text(int start, int end) const {
    start = clamp(start);
    end = clamp(end);
    return end < start ? QString() : shown().mid(start, end - start);
}

int TextAccessible::characterCount() const {
    return static_cast<int>(shown().size());
}

// The whole text is one run without attributes. The special offsets -1 and -2 are accepted;
// anything lower, or past the end, sets both bounds to -1.
QString TextAccessible::attributes(int offset, int* start, int* end) const {
    const int count = characterCount();
    if (offset < -2 || offset > count) {
        *start = *end = -1;
        return {};
    }
    *start = 0;
    *end = count;
    return {};
}

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                         int* end) const {
    const QString text = shown();
    const Span at = span(text, clamp(offset), type, multiLine_);
    if (at.start == 0) {
        *start = *end = 0;
        return {};
    }
    // The piece before is the one around the last character ahead of the current piece. For words
    // in "one two", offset 4 lies in [4, 7), so this returns the space at [3, 4).
    return cut(text, span(text, at.start - 1, type, multiLine_), start, end);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                        int* end) const {
    const QString text = shown();
    const Span at = span(text, clamp(offset), type, multiLine_);
    // Nothing follows the last piece: both bounds become the text's length and the string is
    // empty.
    if (at.end >= text.size()) {
        *start = *end = static_cast<int>(text.size());
        return {};
    }
    return cut(text, span(text, at.end, type, multiLine_), start, end);
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                     int* end) const {
    const QString text = shown();
    return cut(text, span(text, clamp(offset), type, multiLine_), start, end);
}

// Turns a client's offset into one within 0 to count: -1 is the end and -2 the caret. With five
// characters, -7 becomes 0 and 9 becomes 5.
int TextAccessible::clamp(int offset) const {
    const int count = characterCount();
    if (offset == -1)
        return count;
    if (offset == -2)
        return std::clamp(cursorPosition(), 0, count);
    return std::clamp(offset, 0, count);
}

} // namespace marbelin
