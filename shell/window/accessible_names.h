#pragma once
// Names, descriptions and label relations of the main window's controls, as assistive
// technology reads them (the announcer that speaks results is announcer.h). Nothing here draws: the
// window looks and behaves the same with or without it.
namespace marbelin {

struct Components;

// Called once, when the window's controls exist and its own event handlers are connected.
void describeForScreenReaders(const Components& c);

} // namespace marbelin
