#include "accessibility/accessible_text.h"

#include "accessibility/accessible_text_base.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace marbelin {

namespace {

// The question area. Qt's own interface for it takes every change a client sends, read-only
// as the area is, and the announcer would then speak the forged text. This one reads the text
// as the line edits' does, line by line, and refuses every change: the user cannot type here.
class QuestionAccessible : public TextAccessible {
  public:
    explicit QuestionAccessible(QPlainTextEdit* area) : TextAccessible(area, true) {}

    // QAccessibleTextInterface
    int cursorPosition() const override { return area()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }

    // QAccessibleEditableTextInterface: nothing changes the question area but the drill.
    void deleteText(int, int) override {}
    void insertText(int, const QString&) override {}
    void replaceText(int, int, const QString&) override {}

  protected:
    // The text, read once for each change of the document.
    QString shown() const override {
        const int revision = area()->document()->revision();
        if (revision != revision_ || text_.isNull()) {
            text_ = area()->toPlainText();
            revision_ = revision;
        }
        return text_;
    }
    Span selected() const override {
        const QTextCursor cursor = area()->textCursor();
        if (!cursor.hasSelection())
            return {};
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void select(int anchor, int position) override {
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        area()->setTextCursor(cursor);
    }
    void deselect() override {
        QTextCursor cursor = area()->textCursor();
        cursor.clearSelection();
        area()->setTextCursor(cursor);
    }
    bool readOnly() const override { return true; }
    QWidget* textArea() const override { return area()->viewport(); }
    // From the area's own layout of the line that holds the character.
    QRect placeOf(int offset) const override {
        QTextCursor cursor(area()->document());
        cursor.setPosition(offset);
        const QRect left = area()->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect right = area()->cursorRect(cursor);
        const int width = right.y() == left.y() ? std::max(0, right.x() - left.x()) : 0;
        return QRect(left.x(), left.y(), width, left.height());
    }
    int offsetAt(const QPoint& local) const override {
        return area()->cursorForPosition(local).position();
    }

  private:
    QPlainTextEdit* area() const { return static_cast<QPlainTextEdit*>(widget()); }

    mutable QString text_;
    mutable int revision_ = -1;
};

} // namespace

QAccessibleInterface* makeQuestionAccessible(QPlainTextEdit* widget) {
    return new QuestionAccessible(widget);
}

} // namespace marbelin
