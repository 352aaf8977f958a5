#pragma once
// Whether a control of the window may act on a press or take the focus right now, whatever
// delivered it: the mouse, the keyboard, or assistive technology (which reaches controls that
// Qt's input handling would not let through). Owns nothing.
class QWidget;

namespace marbelin {

// True when control is shown (itself and every parent), enabled, and not blocked by a modal
// dialog or box that is up over its window.
bool takesInput(const QWidget* control);

} // namespace marbelin
