#include "accessible_interfaces.h"

#include "announcer.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>

namespace marbelin {

namespace {

constexpr const char* kLabelledByProperty = "marbelinLabelledBy";
constexpr const char* kLabelForProperty = "marbelinLabelFor";

bool inMainWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    return window && window->objectName() == QLatin1String(kMainWindowName);
}

// The relation recorded on widget under property, if its other end still exists.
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

// The main window, which Qt presents as a plain filler: a frame named by its caption.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// A frame (group box): named by its caption unless given a name, labelling what it was told to.
class FrameAccessible : public QAccessibleWidget {
  public:
    explicit FrameAccessible(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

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

// A line edit. Qt 6.4's own interface reports every text attribute run as empty (start and
// end both at the asked offset), and a screen reader that splits a line by those runs drops its
// last character; it also calls every line edit editable, read-only ones included, and has no
// relations beyond a buddy label. This one reads the text as one run, is editable only when
// the user can type into it, and adds the label recorded with setAccessibleLabel.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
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
        if (!edit()->isReadOnly())
            edit()->setText(text);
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
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString text = shown();
        start = qBound(0, start, text.size());
        end = qBound(start, end < 0 ? text.size() : end, text.size());
        return text.mid(start, end - start);
    }
    int characterCount() const override { return shown().size(); }

    // The caret rectangle is the one place QLineEdit tells where its text lies (it accounts for
    // the frame, the margins, the alignment and the scrolling); a character's place follows
    // from it by the widths of the characters in between.
    QRect characterRect(int offset) const override {
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretAt = edit()->cursorPosition();
        const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(caretAt));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(text.at(offset)), caret.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    // A line edit has one look for all of its text: one run, without attributes.
    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = count;
        return {};
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, start, end);
    }
    // The caret after the last character belongs to the last word, sentence and line (Qt's
    // default answer for that offset never returns for a word or a sentence).
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        offset = at(offset);
        const int count = characterCount();
        if (type != QAccessible::CharBoundary && count > 0 && offset >= count)
            offset = count - 1;
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (edit()->isReadOnly())
            return;
        QString content = edit()->text();
        start = qBound(0, start, content.size());
        end = qBound(start, end, content.size());
        content.replace(start, end - start, text);
        edit()->setText(content);
        edit()->setCursorPosition(start + text.size());
    }

  private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // The text as shown: bullets instead of a password.
    QString shown() const { return edit()->displayText(); }
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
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
}

} // namespace marbelin
