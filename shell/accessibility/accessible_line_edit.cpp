#include "accessibility/accessible_text.h"

#include "accessibility/accessible_text_base.h"
#include "accessibility/text_positions.h"

#include <QFont>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace marbelin {

namespace {

// A line edit. Qt 6.4's own interface reports every text attribute run as empty (start and
// end both at the asked offset), and a screen reader that splits a line by those runs drops its
// last character; it calls every line edit editable, read-only ones included, and has no
// relations beyond a buddy label; and its word and sentence calls never return for an offset
// at or past the end. This one reads the text as one run, is editable only when the user can
// type into it, and adds the label recorded with setAccessibleLabel.
//
// It gives the editable-text interface to read-only boxes too, refusing every change there:
// without it, Qt's bridge edits a copy of the text itself (InsertText at offset 2147483647 pads
// it to 4 GB) before asking to store it. Changes are bounded by the box's maximum length.
class LineEditAccessible : public TextAccessible {
  public:
    explicit LineEditAccessible(QLineEdit* edit) : TextAccessible(edit, false) {}

    QAccessible::State state() const override {
        QAccessible::State state = TextAccessible::state();
        if (edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        return state;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return withRecordedRelations(widget(), match, QAccessibleWidget::relations(match));
    }

    // QAccessibleTextInterface
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(clamp(position)); }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(clamp(end));
        edit()->setCursorPosition(clamp(start));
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

  protected:
    // The text as shown: bullets instead of a password. QLineEdit hands out its own string,
    // shared, not a copy.
    QString shown() const override { return edit()->displayText(); }
    Span selected() const override {
        if (!edit()->hasSelectedText())
            return {};
        return {edit()->selectionStart(), edit()->selectionEnd()};
    }
    void select(int anchor, int position) override {
        edit()->setSelection(anchor, position - anchor);
    }
    void deselect() override { edit()->deselect(); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    QString hint() const override { return edit()->placeholderText(); }
    QWidget* textArea() const override { return edit(); }
    // The caret rectangle is the one place QLineEdit tells where its text lies (it accounts for
    // the frame, the margins, the alignment and the scrolling, so the box's geometry is read
    // anew for each request); a character's place follows from the caret's by the positions of
    // one layout of the text on an unbounded line.
    QRect placeOf(int offset) const override {
        const CaretPositions& x = positions();
        const QRect caret = caretRect();
        const int caretAt = std::clamp(edit()->cursorPosition(), 0, characterCount());
        const qreal left = caret.x() + x.at(offset) - x.at(caretAt);
        const qreal width = x.at(offset + 1) - x.at(offset);
        return QRect(qRound(left), caret.y(), qRound(width), caret.height());
    }
    int offsetAt(const QPoint& local) const override { return edit()->cursorPositionAt(local); }

  private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // The x position of every offset of the shown text, kept until the text or the font
    // changes. The kept text shares its string with the box, so a text the box has not changed
    // is told at once: any change gives the box a string of its own.
    const CaretPositions& positions() const {
        const QString text = shown();
        if (!positions_ || !text.isSharedWith(layoutText_) || edit()->font() != layoutFont_) {
            positions_ = std::make_unique<CaretPositions>(text, edit()->font());
            layoutText_ = text;
            layoutFont_ = edit()->font();
        }
        return *positions_;
    }

    // Where QLineEdit puts its caret. Asking costs a pass over the text up to the caret, so a
    // range of rectangles would cost the square of the length: the answer is kept while the
    // text, the caret, the font and the box's size and alignment stay, and only until the
    // event loop runs again (which may scroll the box), never beyond one request of a client.
    QRect caretRect() const {
        const Caret now{edit()->displayText(), edit()->cursorPosition(), edit()->font(),
                        edit()->size(),        edit()->alignment(),      edit()->textMargins()};
        if (!*caretKnown_ || !(now == caret_)) {
            caretRect_ = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            caret_ = now;
            if (!*caretKnown_)
                QTimer::singleShot(0, edit(), [known = caretKnown_] { *known = false; });
            *caretKnown_ = true;
        }
        return caretRect_;
    }
    struct Caret {
        QString text;
        int at = -1;
        QFont font;
        QSize size;
        Qt::Alignment alignment;
        QMargins margins;
        bool operator==(const Caret& o) const {
            return text.isSharedWith(o.text) && at == o.at && font == o.font && size == o.size &&
                   alignment == o.alignment && margins == o.margins;
        }
    };

    std::shared_ptr<bool> caretKnown_ = std::make_shared<bool>(false);
    mutable Caret caret_;
    mutable QRect caretRect_;
    mutable QString layoutText_;
    mutable QFont layoutFont_;
    mutable std::unique_ptr<CaretPositions> positions_;
};

} // namespace

QAccessibleInterface* makeLineEditAccessible(QLineEdit* widget) {
    return new LineEditAccessible(widget);
}

} // namespace marbelin
