/*
 * Serves the question area to assistive technology as text that can be read, selected and
 * navigated but not changed. Queries work on one cached plain-text copy, refreshed when the
 * document's revision moves, and most offsets pass through clamp() before they reach the text or a
 * cursor. Units such as words and lines are found by span() and returned by cut(), while screen
 * positions come from the widget's own cursor geometry. Selection and caret calls do act on the
 * widget, through a copy of its text cursor that is written back.
 */
#include "accessible_text.h"

#include "accessible_support.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace marbelin {

namespace {

// The question area. Qt's own interface for it takes every change a client sends, read-only
// as the area is, and the announcer would then speak the forged text. This one reads the text
// as the line edits' does, line by line, and refuses every change: the user cannot type here.
class QuestionAccessible : public GatedAccessible<QAccessibleWidget>,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit QuestionAccessible(QPlainTextEdit* area)
        : GatedAccessible<QAccessibleWidget>(area, QAccessible::EditableText) {}

    // Each interface is a separate base class with its own address inside the object, so the cast
    // must happen before the pointer becomes void*.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Offered although every edit is refused: without it Qt's bridge would edit a copy of the
        // text itself and ask setText to store it.
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Qt's own answer wins; the area's text only fills in for an empty value.
        if (t == QAccessible::Value && text.isEmpty())
            text = shown();
        return text;
    }
    // A new value is dropped silently, while other kinds, such as the name and description, still
    // go to Qt.
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The role given to the constructor is EditableText, so these flags are what tells a
        // client that typing is impossible.
        state.editable = false;
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = area()->textCursor();
        *start = *end = 0;
        if (index != 0 || !cursor.hasSelection())
            return;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
    int selectionCount() const override { return area()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0)
            return;
        // textCursor() returns a copy, so clearing its selection has no effect on the area until
        // setTextCursor.
        QTextCursor cursor = area()->textCursor();
        cursor.clearSelection();
        area()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        QTextCursor cursor = area()->textCursor();
        // The first call moves anchor and caret together, the second only the caret. With start 5
        // and end 2 the selection covers 2 to 5 and the caret sits at 2. An end of -2 still means
        // the old caret, since the area is not updated until the last line.
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
        area()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return area()->textCursor().position(); }
    // Equal ends make an empty selection, so moving the caret also drops whatever was selected.
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QString text(int start, int end) const override {
        start = clamp(start);
        end = clamp(end);
        // Compared after clamping, so that -1 works as an end: on 10 characters, 3 to -1 becomes 3
        // to 10 and yields seven.
        return end < start ? QString() : shown().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // From the area's own layout of the line that holds the character.
    QRect characterRect(int offset) const override {
        // The end offset holds no character, and refusing it keeps offset + 1 a valid cursor
        // position below.
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(area()->document());
        cursor.setPosition(offset);
        const QRect left = area()->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect right = area()->cursorRect(cursor);
        // The width is the distance to the next caret position: 40 to 48 gives 8. If that position
        // is on another line, as after a line's last character, the distance means nothing and the
        // width is 0. Right-to-left text, where the next position lies to the left, also gives 0
        // rather than a negative width.
        const int width = right.y() == left.y() ? std::max(0, right.x() - left.x()) : 0;
        const QRect local(left.x(), left.y(), width, left.height());
        return QRect(area()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = area()->viewport()->mapFromGlobal(point);
        if (!area()->viewport()->rect().contains(local))
            return -1;
        return area()->cursorForPosition(local).position();
    }
    // Scrolls by moving the caret to the start, so the end is ignored and the selection is lost.
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        // -1 and -2 are let through as the end and the caret, and so is the offset just past the
        // last character.
        if (offset < -2 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        const QString text = shown();
        const Span at = span(text, clamp(offset), type, true);
        if (at.start == 0) {
            *start = *end = 0;
            return {};
        }
        // The character just before this unit belongs to the previous one: if the unit starts at
        // 12, the span around 11 is the answer. The check for 0 above keeps this offset from
        // becoming -1.
        return cut(text, span(text, at.start - 1, type, true), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        const QString text = shown();
        const Span at = span(text, clamp(offset), type, true);
        // A unit's end is the first offset after it, so it also serves as the place to look for
        // the next unit. At the end of the text there is none, and both outputs are set to the
        // text's size.
        if (at.end >= text.size()) {
            *start = *end = static_cast<int>(text.size());
            return {};
        }
        return cut(text, span(text, at.end, type, true), start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const QString text = shown();
        return cut(text, span(text, clamp(offset), type, true), start, end);
    }

    // QAccessibleEditableTextInterface: nothing changes the question area but the drill.
    void deleteText(int, int) override {}
    void insertText(int, const QString&) override {}
    void replaceText(int, int, const QString&) override {}

  private:
    QPlainTextEdit* area() const { return static_cast<QPlainTextEdit*>(widget()); }
    // The text, read once for each change of the document.
    QString shown() const {
        const int revision = area()->document()->revision();
        // The null test covers the first read. An empty document may be read again at each call,
        // which costs little.
        if (revision != revision_ || text_.isNull()) {
            text_ = area()->toPlainText();
            revision_ = revision;
        }
        return text_;
    }
    // On a text of 10 characters, -1 gives 10, -7 gives 0 and 25 gives 10.
    int clamp(int offset) const {
        const int count = characterCount();
        if (offset == -1)
            return count;
        if (offset == -2)
            return std::clamp(cursorPosition(), 0, count);
        return std::clamp(offset, 0, count);
    }

    // Mutable because the const queries fill the cache; text_ and revision_ must change together,
    // or stale text would be served.
    mutable QString text_;
    mutable int revision_ = -1;
};

} // namespace

QAccessibleInterface* makeQuestionAccessible(QPlainTextEdit* widget) {
    return new QuestionAccessible(widget);
}

} // namespace marbelin
