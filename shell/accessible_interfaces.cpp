#include "accessible_interfaces.h"

#include "accessible_list.h"
#include "announcer.h"
#include "input_gate.h"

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

constexpr const char* kLabelledByProperty = "marbelinLabelledBy";
constexpr const char* kLabelForProperty = "marbelinLabelFor";

bool inMainWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    return window && window->objectName() == QLatin1String(kMainWindowName);
}

// The relation recorded on widget under property. setAccessibleLabel removes it when its other
// end is destroyed, so what is recorded is alive.
void addRecordedRelation(QWidget* widget, const char* property, QAccessible::Relation relation,
                         QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& relations) {
    auto* other = qobject_cast<QWidget*>(widget->property(property).value<QObject*>());
    if (!other)
        return;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(other))
        relations.append({iface, relation});
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
withRecordedRelations(QWidget* widget, QAccessible::Relation match,
                      QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations) {
    if (match & QAccessible::Label)
        addRecordedRelation(widget, kLabelledByProperty, QAccessible::Label, relations);
    if (match & QAccessible::Labelled)
        addRecordedRelation(widget, kLabelForProperty, QAccessible::Labelled, relations);
    return relations;
}

// Assistive technology's "SetFocus" (AT-SPI's GrabFocus) reaches any control, hidden or
// blocked ones included; here it does nothing for a control that could not take input.
template <typename Base> class GatedAccessible : public Base {
  public:
    using Base::Base;
    void doAction(const QString& action) override {
        if (!takesInput(this->widget()))
            return;
        Base::doAction(action);
    }
};

// A push button: Qt's own presses and focuses hidden and blocked buttons. Named by its
// caption; Press clicks it, only when it takes input (the window's dispatch checks
// again).
class ButtonAccessible : public QAccessibleWidget {
  public:
    explicit ButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            text = button()->text().remove(QLatin1Char('&'));
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (!takesInput(widget()))
            return;
        if (action == pressAction())
            button()->animateClick(); // after this call returns, as Qt does: a dialog it opens must
                                      // not hold up the reply
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// The main window, which Qt presents as a plain filler: a frame named by its caption.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// A frame (group box): named by its caption unless given a name, labelling what it was told to.
class FrameAccessible : public GatedAccessible<QAccessibleWidget> {
  public:
    explicit FrameAccessible(QGroupBox* frame)
        : GatedAccessible<QAccessibleWidget>(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            text = static_cast<QGroupBox*>(widget())->title();
        return text;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return withRecordedRelations(widget(), match, QAccessibleWidget::relations(match));
    }
};

// Where a piece of text lies: [start, end).
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};

QString cut(const QString& text, Span s, int* start, int* end) {
    *start = static_cast<int>(s.start);
    *end = static_cast<int>(s.end);
    return text.mid(s.start, s.end - s.start);
}
// The character, word, sentence or line around offset (0 <= offset <= size). The end
// belongs to what comes before it, except for a character; each step of the boundary
// finder moves, so the walk ends.
Span span(const QString& text, qsizetype offset, QAccessible::TextBoundaryType type,
          bool multiLine = false) {
    const qsizetype size = text.size();
    if (type == QAccessible::CharBoundary) {
        if (offset >= size)
            return {size, size};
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
        const qsizetype start = at == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
        const qsizetype brk = text.indexOf(QLatin1Char('\n'), at);
        return {start, brk < 0 ? size : brk + 1};
    }
    if (offset >= size)
        offset = size - 1;
    QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                 : QTextBoundaryFinder::Sentence,
                               text);
    constexpr auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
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

// The question area. Qt's own interface for it takes every change a client sends, read-only
// as the area is, and the announcer would then speak the forged text. This one reads the text
// as the line edits' does, line by line, and refuses every change: the user cannot type here.
class QuestionAccessible : public GatedAccessible<QAccessibleWidget>,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit QuestionAccessible(QPlainTextEdit* area)
        : GatedAccessible<QAccessibleWidget>(area, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Value && text.isEmpty())
            text = shown();
        return text;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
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
        QTextCursor cursor = area()->textCursor();
        cursor.clearSelection();
        area()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        QTextCursor cursor = area()->textCursor();
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
        area()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return area()->textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QString text(int start, int end) const override {
        start = clamp(start);
        end = clamp(end);
        return end < start ? QString() : shown().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // From the area's own layout of the line that holds the character.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(area()->document());
        cursor.setPosition(offset);
        const QRect left = area()->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect right = area()->cursorRect(cursor);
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
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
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
        const Span at = span(text, clamp(offset), type, true);
        if (at.start == 0) {
            *start = *end = 0;
            return {};
        }
        return cut(text, span(text, at.start - 1, type, true), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        const QString text = shown();
        const Span at = span(text, clamp(offset), type, true);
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
        if (revision != revision_ || text_.isNull()) {
            text_ = area()->toPlainText();
            revision_ = revision;
        }
        return text_;
    }
    int clamp(int offset) const {
        const int count = characterCount();
        if (offset == -1)
            return count;
        if (offset == -2)
            return std::clamp(cursorPosition(), 0, count);
        return std::clamp(offset, 0, count);
    }

    mutable QString text_;
    mutable int revision_ = -1;
};

// The announcement: a notification whose name is the text to be spoken.
class NotificationAccessible : public QAccessibleWidget {
  public:
    explicit NotificationAccessible(Announcement* announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<Announcement*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return new LineEditAccessible(edit);
    if (auto* announcement = dynamic_cast<Announcement*>(widget))
        return new NotificationAccessible(announcement);
    if (!inMainWindow(widget))
        return nullptr;
    if (widget->isWindow())
        return new WindowAccessible(widget);
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return new FrameAccessible(frame);
    if (auto* list = qobject_cast<QListView*>(widget))
        return makeListAccessible(list);
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget))
        return new QuestionAccessible(area);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return new ButtonAccessible(button);
    // The scroll area's own interface reads past its children for an index at their count;
    // the plain widget's checks every index.
    if (auto* scroll = qobject_cast<QScrollArea*>(widget))
        return new QAccessibleWidget(scroll, QAccessible::Client);
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(makeInterface);
}

void setAccessibleLabel(QWidget* control, QWidget* label) {
    control->setProperty(kLabelledByProperty, QVariant::fromValue<QObject*>(label));
    label->setProperty(kLabelForProperty, QVariant::fromValue<QObject*>(control));
    // Each end forgets the other when it goes; the connection goes with whichever end goes first.
    QObject::connect(label, &QObject::destroyed, control,
                     [control] { control->setProperty(kLabelledByProperty, QVariant()); });
    QObject::connect(control, &QObject::destroyed, label,
                     [label] { label->setProperty(kLabelForProperty, QVariant()); });
}

} // namespace marbelin
