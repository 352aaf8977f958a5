/*
 * Supplies the stateless helpers the accessible interfaces share. Widgets are matched to the main
 * window by the object name of their top-level window, and label relations are read from the
 * properties that setAccessibleLabel writes. For text, span() finds the piece around an offset and
 * cut() turns that piece into the string and the int bounds that Qt's text calls return.
 */
#include "accessibility/accessible_support.h"

#include "controls/names.h"

#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace marbelin {

namespace {

// The relation recorded on widget under property. setAccessibleLabel removes it when its other
// end is destroyed, so what is recorded is alive.
void addRecordedRelation(QWidget* widget, const char* property, QAccessible::Relation relation,
                         QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& relations) {
    // A property that was never set, or was cleared, yields a null pointer here, and no relation
    // is added.
    auto* other = qobject_cast<QWidget*>(widget->property(property).value<QObject*>());
    if (!other)
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(other))
        relations.append({iface, relation});
}

} // namespace

bool inMainWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    return window && window->objectName() == QLatin1String(kMainWindowName);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
withRecordedRelations(QWidget* widget, QAccessible::Relation match,
                      QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations) {
    // match is a set of flags, so both ends can be added in one call. The widget that names this
    // one goes in as Label, the one it names as Labelled.
    if (match & QAccessible::Label)
        addRecordedRelation(widget, kLabelledByProperty, QAccessible::Label, relations);
    if (match & QAccessible::Labelled)
        addRecordedRelation(widget, kLabelForProperty, QAccessible::Labelled, relations);
    return relations;
}

QString cut(const QString& text, Span s, int* start, int* end) {
    *start = static_cast<int>(s.start);
    *end = static_cast<int>(s.end);
    return text.mid(s.start, s.end - s.start);
}

Span span(const QString& text, qsizetype offset, QAccessible::TextBoundaryType type,
          bool multiLine) {
    const qsizetype size = text.size();
    if (type == QAccessible::CharBoundary) {
        if (offset >= size)
            return {size, size};
        // An offset inside a grapheme widens to the whole of it: for a letter followed by a
        // combining accent, offset 1 gives [0, 2).
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.setPosition(offset);
        const qsizetype start = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
        finder.setPosition(offset);
        const qsizetype next = finder.toNextBoundary();
        return {std::max<qsizetype>(start, 0), next < 0 ? size : next};
    }
    if (type == QAccessible::NoBoundary || size == 0)
        return {0, size};
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        if (!multiLine)
            return {0, size}; // one line
        // A line with its line break; the end belongs to the last line.
        const qsizetype at = std::min(offset, size - 1);
        // Offset 0 is set apart because lastIndexOf takes -1 to mean the last character and would
        // search the whole text. In "ab\ncd", offset 2 gives [0, 3) and offset 3 gives [3, 5).
        const qsizetype start = at == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
        const qsizetype brk = text.indexOf(QLatin1Char('\n'), at);
        return {start, brk < 0 ? size : brk + 1};
    }
    if (offset >= size)
        offset = size - 1;
    QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                 : QTextBoundaryFinder::Sentence,
                               text);
    // The finder also stops where no word or sentence starts or ends; the loops below walk past
    // such stops.
    constexpr auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    // toPreviousBoundary moves strictly back, so starting one further on lets offset itself be the
    // start. In "one two", offset 1 gives the word [0, 3), and offset 3 gives the space [3, 4).
    finder.setPosition(offset + 1);
    qsizetype start = finder.toPreviousBoundary();
    while (start > 0 && !(finder.boundaryReasons() & item))
        start = finder.toPreviousBoundary();
    start = std::max<qsizetype>(start, 0);
    finder.setPosition(start);
    qsizetype end = finder.toNextBoundary();
    while (end >= 0 && end < size && !(finder.boundaryReasons() & item))
        end = finder.toNextBoundary();
    return {start, end < 0 ? size : end};
}

} // namespace marbelin
