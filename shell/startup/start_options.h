#pragma once
// What the command line asks of the program before it opens a window: the usage (--help), the
// version (--version), a refusal of an option it does not know, or a start. Looked at before
// Qt starts, so that none of these needs a display. Owns nothing.
#include <iosfwd>
#include <string>
#include <vector>

namespace marbelin {

enum class StartRequest {
    Window,  // start: the arguments are for the window (Qt's options, deck options, the file)
    Help,    // the usage was printed on out
    Version, // the version was printed on out
    Refused, // a short message and a hint were printed on err
};

// Qt's own options (-platform NAME, -style NAME, -reverse, ...) and the deck options (--reverse,
// --both-ways, --ask COLUMN, --answer COLUMN) are let through with their values, as is
// everything after "--"; any other argument that starts with "-" and is not "-" alone is
// refused.
StartRequest startRequest(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err);

// The exit status of a request that is not Window: 0, or 2 for a refusal.
int exitStatusOf(StartRequest request);

} // namespace marbelin
