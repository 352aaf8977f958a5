#pragma once
// The accessible interfaces the program gives its own widgets where Qt's do not serve a screen
// reader: the main window as a frame, line edits whose text is read whole and that report
// editable only when they are, frames that say which control they label, and the notification
// through which results are spoken. Owns nothing; Qt keeps the interfaces it creates.
// Only the main window's widgets (kMainWindowName, names.h) get these interfaces, line edits
// excepted: every line edit of the program reads its text whole.
class QWidget;

namespace marbelin {

// Installs the factory. Interfaces are created on first use and kept, often while a widget is
// still being built, so this must run before the main window is created.
void installAccessibleFactory();

// Records that label names control for assistive technology: control reports label as its
// label, label reports control as what it labels. Either may be a line edit or a frame.
void setAccessibleLabel(QWidget* control, QWidget* label);

} // namespace marbelin
