#pragma once
// The names the program goes by: its title, its window's caption, and the main window's object
// name.
#include "engine/messages.h"

namespace marbelin {

// The application title: the caption of every error box and notice dialog.
inline constexpr const char* kApplicationTitle = "Marbelin";

// The main window's caption: name, credit, version (%1) and address, joined by " -- ".
inline constexpr const char* kWindowCaption =
    N_("Marbelin -- by the Marbelin team -- Version %1 -- www.marbelin.example");
inline constexpr const char* kVersion = "1.3";

// The main window's own object name: what tests, the scenario driver and accessibility clients
// know it by, and how the accessible interfaces tell the window's controls from a dialog's.
inline constexpr const char* kMainWindowName = "Test";

} // namespace marbelin
