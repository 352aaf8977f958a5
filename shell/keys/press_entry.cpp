/*
 * Finds the press entry through a control's top-level window, and keeps each control's operation
 * as an int in a dynamic property.
 */
#include "keys/press_entry.h"

#include <QVariant>
#include <QWidget>

namespace marbelin {

namespace {
constexpr const char* kOperationProperty = "marbelinOperation";
} // namespace

PressEntry* pressEntryOf(const QWidget* control) {
    return control ? dynamic_cast<PressEntry*>(control->window()) : nullptr;
}

void setOperationOf(QWidget* control, Operation operation) {
    control->setProperty(kOperationProperty, static_cast<int>(operation));
}

std::optional<Operation> operationOf(const QWidget* control) {
    const QVariant value = control->property(kOperationProperty);
    // Without this check an unmarked control would read as operation 0.
    if (!value.isValid())
        return std::nullopt;
    return static_cast<Operation>(value.toInt());
}

} // namespace marbelin
