/*
 * Works out every placement afresh from the stored left-to-right rectangles, not from a control's
 * current geometry, so repeated resizes add up no error.
 */
#include "window/mirror.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace marbelin {

MirroredPlaces::MirroredPlaces(QWidget* parent, std::vector<std::pair<QWidget*, QRect>> controls,
                               int initialWidth)
    : QObject(parent), controls_(std::move(controls)) {
    place(initialWidth);
    parent->installEventFilter(this);
}

bool MirroredPlaces::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            place(resize->size().width());
    }
    // The base class returns false, so the parent still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void MirroredPlaces::place(int width) {
    // At width 617, a control at x 10 and 100 wide goes to 617 - 10 - 100 = 507.
    for (const auto& [control, bounds] : controls_)
        control->setGeometry(mirrored(bounds, width));
}

} // namespace marbelin
