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

// A line edit. Qt 6.4's own interface reports every text attribute run as empty (start and
// end both at the asked offset), and a screen reader that splits a line by those runs drops its
// last character; it calls every line edit editable, read-only ones included, and has no
// relations beyond a buddy label; and its word and sentence calls never return for an offset
// at or past the end. This one reads the text as one run, is editable only when the user can
// type into it, adds the label recorded with setAccessibleLabel, and takes any offset: each is
// clamped to the text (-1 is the end, -2 the caret), and no call costs more than one pass over
// the text.
//
// It gives the editable-text interface to read-only boxes too, refusing every change there:
// without it, Qt's bridge edits a copy of the text itself (InsertText at offset 2147483647 pads
// it to 4 GB) before asking to store it. Changes are bounded by the box's maximum length.
class LineEditAccessible : public GatedAccessible<QAccessibleWidget>,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit)
        : GatedAccessible<QAccessibleWidget>(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Value)
            text = shown();
        if (text.isEmpty())
            text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Description)
            text = edit()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        replaceText(0, characterCount(), text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        if (edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        return state;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return withRecordedRelations(widget(), match, QAccessibleWidget::relations(match));
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        start = clamp(start);
        end = clamp(end);
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(clamp(position)); }
    QString text(int start, int end) const override {
        const QString text = shown();
        start = clamp(start);
        end = clamp(end);
        if (end < start)
            return {};
        return text.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    // The caret rectangle is the one place QLineEdit tells where its text lies (it accounts for
    // the frame, the margins, the alignment and the scrolling); a character's place follows
    // from the caret's by the positions of one layout of the text, made once for each text and
    // font and kept.
    QRect characterRect(int offset) const override {
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return {};
        const std::vector<qreal>& x = positions(text);
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretAt = std::clamp(edit()->cursorPosition(), 0, static_cast<int>(text.size()));
        const qreal left =
            caret.x() + x[static_cast<std::size_t>(offset)] - x[static_cast<std::size_t>(caretAt)];
        const qreal width =
            x[static_cast<std::size_t>(offset) + 1] - x[static_cast<std::size_t>(offset)];
        const QRect local(qRound(left), caret.y(), qRound(width), caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(clamp(end));
        edit()->setCursorPosition(clamp(start));
    }
    // A line edit has one look for all of its text: one run, without attributes.
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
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
        const Span at = span(text, clamp(offset), type);
        if (at.start == 0) {
            *start = *end = 0;
            return {};
        }
        return cut(text, span(text, at.start - 1, type), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        const QString text = shown();
        const Span at = span(text, clamp(offset), type);
        if (at.end >= text.size()) {
            *start = *end = static_cast<int>(text.size());
            return {};
        }
        return cut(text, span(text, at.end, type), start, end);
    }
    // The caret after the last character belongs to the last word, sentence and line.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        const QString text = shown();
        return cut(text, span(text, clamp(offset), type), start, end);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly())
            return;
        QString content = edit()->text();
        const int size = static_cast<int>(content.size());
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        const qsizetype room = std::max(0, edit()->maxLength() - (size - (end - start)));
        const QString taken = text.left(room);
        content.replace(start, end - start, taken);
        edit()->setText(content);
        edit()->setCursorPosition(start + static_cast<int>(taken.size()));
    }

  private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // The text as shown: bullets instead of a password.
    QString shown() const { return edit()->displayText(); }
    // Any offset as a place in the text: -1 is its end, -2 the caret, others are clamped.
    int clamp(int offset) const {
        const int count = characterCount();
        if (offset == -1)
            return count;
        if (offset == -2)
            return std::clamp(edit()->cursorPosition(), 0, count);
        return std::clamp(offset, 0, count);
    }
    // The x position of every offset in one layout of text in the box's font, kept until the
    // text or the font changes.
    const std::vector<qreal>& positions(const QString& text) const {
        if (text != layoutText_ || edit()->font() != layoutFont_ ||
            positions_.size() != static_cast<std::size_t>(text.size()) + 1) {
            QTextLayout layout(text, edit()->font());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid())
                line.setLineWidth(std::numeric_limits<int>::max() / 2);
            layout.endLayout();
            positions_.assign(static_cast<std::size_t>(text.size()) + 1, 0);
            if (line.isValid())
                for (qsizetype i = 0; i <= text.size(); ++i)
                    positions_[static_cast<std::size_t>(i)] = line.cursorToX(static_cast<int>(i));
            layoutText_ = text;
            layoutFont_ = edit()->font();
        }
        return positions_;
    }

    mutable QString layoutText_;
    mutable QFont layoutFont_;
    mutable std::vector<qreal> positions_;
};

} // namespace

QAccessibleInterface* makeLineEditAccessible(QLineEdit* widget) {
    return new LineEditAccessible(widget);
}

} // namespace marbelin
