#include "startup/command_line.h"

#include "controls/open_dialog.h"
#include "engine/deck_direction.h"
#include "engine/messages.h"
#include "engine/text_escape.h"
#include "window/main_window.h"

#include <ostream>
#include <string_view>

namespace marbelin {

void takeDirectionArguments(int& argc, char** argv, decks::DirectionRequest& direction) {
    int end = 1;
    while (end < argc && std::string_view(argv[end]) != "--")
        ++end;
    const std::vector<std::string> kept =
        decks::takeDirectionOptions(std::vector<std::string>(argv + 1, argv + end), direction);
    // What is kept is in its order: each is the next argument that reads the same.
    int to = 1;
    std::size_t next = 0;
    for (int from = 1; from < end; ++from)
        if (next < kept.size() && kept[next] == argv[from]) {
            argv[to++] = argv[from];
            ++next;
        }
    for (int from = end; from < argc; ++from)
        argv[to++] = argv[from];
    argc = to;
    argv[argc] = nullptr;
}

std::vector<std::string> quizArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        // The usual end of options, so that `marbelin -- -odd-name.txt` works: the first "--"
        // is no file name; one after it is.
        if (!optionsEnded && std::string_view(argv[i]) == "--") {
            optionsEnded = true;
            continue;
        }
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

void openNamedQuiz(MainWindow& window, const std::vector<std::string>& arguments, std::ostream& err,
                   const decks::DirectionRequest& direction) {
    if (arguments.empty())
        return;
    if (arguments.size() > 1) {
        // The name escaped as the checker writes file names: a name holding a line break or a
        // terminal control cannot split the message or disturb the terminal. The quotation
        // marks are the message's, each language's own.
        const std::size_t ignored = arguments.size() - 1;
        const std::string name = visible(arguments.front(), false, kWholeText);
        err << inLocaleCharset(
                   "marbelin: " +
                   messages::format(
                       // TRANSLATORS: %1 the file name opened, in your language's quotation
                       // marks; %2 how many other names were given.
                       messages::trn("one quiz file at a time: opening '%1' and ignoring the "
                                     "other %2 file name",
                                     "one quiz file at a time: opening '%1' and ignoring the "
                                     "other %2 file names",
                                     ignored),
                       {name, std::to_string(ignored)}))
            << '\n';
        err.flush();
    }
    window.drill().setDirection(direction);
    FixedOpenDialog named(arguments.front());
    window.setOpenDialog(&named);
    window.run(Operation::OpenQuiz);
    window.setOpenDialog(nullptr);
}

} // namespace marbelin
