#include "keys/input_gate.h"

#include <QApplication>
#include <QWidget>

namespace marbelin {

bool takesInput(const QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    // A modal window blocks every other window but its own children: a control inside the
    // modal window itself, or a window opened over it, is not blocked.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    for (const QWidget* w = control->window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return true;
    return false;
}

} // namespace marbelin
