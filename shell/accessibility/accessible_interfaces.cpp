#include "accessibility/accessible_interfaces.h"

#include "accessibility/accessible_list.h"
#include "accessibility/accessible_support.h"
#include "accessibility/accessible_text.h"
#include "accessibility/announcement.h"
#include "keys/input_gate.h"
#include "keys/press_entry.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace marbelin {

namespace {

// A push button: Qt's own presses and focuses hidden and blocked buttons. Named by its
// caption; Press runs the button's operation through the window's press entry, which alone
// decides whether it may run, after this call returns, as Qt's own press does: a dialog it opens
// must not hold up the reply. Its other actions (focus) only while it takes input.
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
        if (action == pressAction()) {
            QPushButton* pressed = button();
            const auto operation = operationOf(pressed);
            PressEntry* entry = pressEntryOf(pressed);
            if (operation && entry)
                entry->press(*operation, pressed, PressEntry::Way::Accessible);
        } else if (takesInput(widget())) {
            QAccessibleWidget::doAction(action);
        }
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
        return makeLineEditAccessible(edit);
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
        return makeQuestionAccessible(area);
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
