/*
 * Turns the command line into a list of file names and opens the first through the window's usual
 * open operation, with a fixed answer standing in for the dialog.
 */
#include "command_line.h"

#include "main_window.h"
#include "messages.h"
#include "open_dialog.h"

#include <ostream>

namespace marbelin {

std::vector<std::string> quizArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

void openNamedQuiz(MainWindow& window, const std::vector<std::string>& arguments,
                   std::ostream& err) {
    if (arguments.empty())
        return;
    if (arguments.size() > 1) {
        // Three names give 2, which both selects the plural form and fills %2.
        const std::size_t ignored = arguments.size() - 1;
        err << "marbelin: "
            << messages::format(
                   messages::trn("one quiz file at a time: opening %1 and ignoring the other %2 "
                                 "file name",
                                 "one quiz file at a time: opening %1 and ignoring the other %2 "
                                 "file names",
                                 ignored),
                   {arguments.front(), std::to_string(ignored)})
            << '\n';
        err.flush();
    }
    FixedOpenDialog named(arguments.front());
    window.setOpenDialog(&named);
    window.openQuiz();
    // The dialog is a local object, so the window must let go of its pointer before this function
    // returns.
    window.setOpenDialog(nullptr);
}

} // namespace marbelin
