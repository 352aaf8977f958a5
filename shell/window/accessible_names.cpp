/*
 * Walks the form table once and puts each entry's translated name, description and label relation
 * on the live control the entry points to, so the controls must exist first.
 */
#include "window/accessible_names.h"

#include "accessibility/accessible_interfaces.h"
#include "engine/messages.h"
#include "window/components.h"
#include "window/form.h"
#include "window/form_keys.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

namespace marbelin {

void describeForScreenReaders(const Components& c) {
    // A button's name is its caption; its description names its keys.
    for (const ControlForm& f : windowForm()) {
        QWidget* control = controlOf(c, f);
        if (f.accessibleName)
            control->setAccessibleName(messages::tr(f.accessibleName));
        if (const QString description = describe(f); !description.isEmpty())
            control->setAccessibleDescription(description);
        // Two lookups: "GroupBox2" finds its table entry, and that entry gives c.answerFrame. The
        // result of formOf is dereferenced at once, so labelledBy must spell an entry's name
        // exactly.
        if (f.labelledBy)
            setAccessibleLabel(control, controlOf(c, *formOf(f.labelledBy)));
    }
}

} // namespace marbelin
