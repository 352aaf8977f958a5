/*
 * Keyboard, focus and painting behaviour for the window's controls. Buttons and frames turn an
 * arrow key into a direction, which focusSibling uses to move the focus among the children of one
 * parent, ordered by the number in their kTabOrderProperty. That property must be set on a child
 * for it to take part. The frame and canvas paint themselves from palette colours.
 */
#include "controls/widgets.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace marbelin {

namespace {

// Arrow keys without Ctrl or Alt: the keys that move the focus away from a button or frame.
// Left and Right go the way the controls read: in a right-to-left window the next one is on
// the left.
int arrowDirection(const QKeyEvent* event, const QWidget* on) {
    // Shift is not tested, so Shift with an arrow still moves the focus.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const int forward = on->isRightToLeft() ? -1 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        return -forward;
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Right:
        return forward;
    case Qt::Key_Down:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void focusSibling(QWidget* from, bool forward) {
    QWidget* parent = from->parentWidget();
    if (!parent)
        return;
    std::vector<QWidget*> order;
    // The starting widget is kept even if hidden or disabled, since its place in the order is
    // needed to find its neighbour.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->property(kTabOrderProperty).isValid() &&
            (widget == from || (widget->isVisibleTo(parent) && widget->isEnabled())))
            order.push_back(widget);
    }
    // Children with equal numbers keep their order in the parent's child list.
    std::stable_sort(order.begin(), order.end(), [](QWidget* a, QWidget* b) {
        return a->property(kTabOrderProperty).toInt() < b->property(kTabOrderProperty).toInt();
    });
    auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end() || order.size() < 2)
        return;
    const auto size = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t index = at - order.begin();
    // Wraps at both ends; adding size - 1 steps back without going negative: with three widgets,
    // back from index 0 gives (0 + 2) % 3 = 2.
    const std::ptrdiff_t next = (index + (forward ? 1 : size - 1)) % size;
    order[static_cast<std::size_t>(next)]->setFocus(Qt::OtherFocusReason);
}

void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:        // the click places the caret
    case Qt::ActiveWindowFocusReason: // coming back to the window is no entry
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
        break;
    }
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    if (int direction = arrowDirection(event, this)) {
        focusSibling(this, direction > 0);
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Frame::keyPressEvent(QKeyEvent* event) {
    if (int direction = arrowDirection(event, this)) {
        focusSibling(this, direction > 0);
        return;
    }
    QGroupBox::keyPressEvent(event);
}

QRect Frame::captionRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics(font());
    return {8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height()};
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();
    // The top edge runs through the middle of the caption. The 2 pixels taken off leave room for
    // the outline's last pixel and the light copy shifted by one.
    const QRect frame = rect().adjusted(0, caption.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (caption.isEmpty())
        return;
    // Filled after the outlines, so that it covers the line behind the caption.
    painter.fillRect(caption, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

void ScrollBox::keyPressEvent(QKeyEvent* event) {
    // An ignored key goes on to the parent widget instead of scrolling the box.
    event->ignore();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Highlight));
}

} // namespace marbelin
