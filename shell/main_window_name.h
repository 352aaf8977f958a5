#pragma once
// The main window's own object name: what tests, the scenario driver and accessibility clients
// know it by, and how the accessible interfaces tell the window's controls from a dialog's.
namespace marbelin {

inline constexpr const char* kMainWindowName = "Test";

} // namespace marbelin
