#include "window/focus_ring.h"

#include "window/contrast.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace marbelin {

namespace {

constexpr const char* kRingOwnerProperty = "marbelinFocusRingOwner";

// The colour a control is filled with where the ring's inner row meets it.
QColor innerFill(const QWidget* control, const QColor& outsideFill) {
    if (qobject_cast<const QAbstractButton*>(control))
        return control->palette().color(QPalette::Button);
    if (qobject_cast<const QGroupBox*>(control))
        return outsideFill; // a frame is transparent: the window's fill shows through
    return control->palette().color(QPalette::Base);
}

} // namespace

void FocusRing::watch(QWidget* control, QWidget* outside) {
    outside_ = outside;
    control->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        // The viewport covers the inside of the frame and paints separately.
        area->viewport()->setProperty(kRingOwnerProperty, QVariant::fromValue<QObject*>(control));
        area->viewport()->installEventFilter(this);
    }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    auto* surface = static_cast<QWidget*>(watched);
    QWidget* control = surface;
    if (QVariant owner = surface->property(kRingOwnerProperty); owner.isValid())
        control = static_cast<QWidget*>(owner.value<QObject*>());
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        control->update();
        if (control != surface)
            surface->update();
        return false;
    case QEvent::Paint:
        if (painting_ == watched || !control->hasFocus())
            return false;
        // Let the control (and any other filter on it) paint first, then draw over it.
        painting_ = watched;
        QCoreApplication::sendEvent(watched, event);
        painting_ = nullptr;
        paintRing(surface, control);
        return true;
    default:
        return false;
    }
}

void FocusRing::paintRing(QWidget* surface, QWidget* control) {
    const QPalette::ColorGroup group =
        control->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QColor outsideFill =
        (outside_ ? outside_->palette() : control->palette()).color(group, QPalette::Highlight);
    const QColor outer = blackOrWhiteOn(outsideFill);
    const QColor inner = blackOrWhiteOn(innerFill(control, outsideFill));

    QPainter painter(surface);
    // In the surface's coordinates: a viewport lies inside its scroll area.
    const QRect ring = QRect(control->mapTo(surface->window(), QPoint(0, 0)) -
                                 surface->mapTo(surface->window(), QPoint(0, 0)),
                             control->size());
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < kWidth; ++row) {
        const QRect r = ring.adjusted(row, row, -row, -row);
        const QColor colour = row == 0 ? outer : inner;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    }
}

} // namespace marbelin
