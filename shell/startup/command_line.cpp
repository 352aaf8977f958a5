#include "command_line.h"

#include "decks/deck_direction.h"
#include "main_window.h"
#include "messages.h"
#include "open_dialog.h"
#include "text_escape.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace marbelin {

std::vector<std::string> quizArguments(int argc, char** argv, decks::DirectionRequest* direction) {
    std::vector<std::string> given(argv + std::min(argc, 1), argv + argc);
    if (direction)
        given = decks::takeDirectionOptions(given, *direction);
    std::vector<std::string> arguments;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // The usual end of options, so that `marbelin -- -odd-name.txt` works: the first "--"
        // is no file name; one after it is.
        if (!optionsEnded && given[i] == "--") {
            optionsEnded = true;
            continue;
        }
        arguments.push_back(std::move(given[i]));
    }
    return arguments;
}

void openNamedQuiz(MainWindow& window, const std::vector<std::string>& arguments, std::ostream& err,
                   const decks::DirectionRequest& direction) {
    if (arguments.empty())
        return;
    if (arguments.size() > 1) {
        // The name quoted and escaped as the checker writes file names: a name holding a line
        // break or a terminal control cannot split the message or disturb the terminal.
        const std::size_t ignored = arguments.size() - 1;
        const std::string quoted = "'" + visible(arguments.front(), false, kWholeText) + "'";
        err << inLocaleCharset(
                   "marbelin: " +
                   messages::format(
                       messages::trn("one quiz file at a time: opening %1 and ignoring the other "
                                     "%2 file name",
                                     "one quiz file at a time: opening %1 and ignoring the other "
                                     "%2 file names",
                                     ignored),
                       {quoted, std::to_string(ignored)}))
            << '\n';
        err.flush();
    }
    window.drill().setDirection(direction);
    FixedOpenDialog named(arguments.front());
    window.setOpenDialog(&named);
    window.openQuiz();
    window.setOpenDialog(nullptr);
}

} // namespace marbelin
