#include "command_line.h"

#include "main_window.h"
#include "open_dialog.h"

#include <ostream>

namespace marbelin {

std::vector<std::string> quizArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

void openNamedQuiz(MainWindow& window, const std::vector<std::string>& arguments,
                   std::ostream& err) {
    if (arguments.empty())
        return;
    if (arguments.size() > 1) {
        err << "marbelin: one quiz file at a time: opening " << arguments.front()
            << " and ignoring the other " << arguments.size() - 1 << " file name"
            << (arguments.size() > 2 ? "s" : "") << '\n';
        err.flush();
    }
    FixedOpenDialog named(arguments.front());
    window.setOpenDialog(&named);
    window.openQuiz();
    window.setOpenDialog(nullptr);
}

} // namespace marbelin
