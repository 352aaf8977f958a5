#include "startup/start_options.h"

#include "controls/names.h"
#include "engine/messages.h"
#include "engine/text_escape.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace marbelin {

namespace {

constexpr const char* kProgram = "marbelin";

// The options QGuiApplication and QApplication take out of argv themselves, the first ones
// with the value that follows them.
constexpr std::string_view kQtOptionsWithValue[] = {
    "-platform",     "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon",  "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
    "-display",      "-geometry",           "-name",          "-title",  "-visual",
    "-qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"-reverse", "-widgetcount", "-nograb",
                                         "-dograb",  "-sync",        "-testability"};

// The options that choose what a deck asks and answers; the window's deck handling reads them.
constexpr std::string_view kDeckOptionsWithValue[] = {"--ask", "--answer"};
constexpr std::string_view kDeckFlags[] = {"--reverse", "--both-ways"};

template <std::size_t N> bool isOneOf(std::string_view arg, const std::string_view (&options)[N]) {
    return std::find(std::begin(options), std::end(options), arg) != std::end(options);
}

// "--ask=2" or "-style=fusion": an option given with its value in one argument.
template <std::size_t N>
bool joinedWithValue(std::string_view arg, const std::string_view (&options)[N]) {
    const std::size_t equals = arg.find('=');
    return equals != arg.npos && isOneOf(arg.substr(0, equals), options);
}

void printLine(std::ostream& out, const std::string& utf8) {
    out << inLocaleCharset(utf8) << '\n';
}

void printUsage(std::ostream& out) {
    // TRANSLATORS: the first line of "marbelin --help"; keep "marbelin" and the upper-case words
    // as they are, or translate OPTION and QUIZFILE as the lines below them do.
    printLine(out, messages::tr("Usage: marbelin [OPTION]... [QUIZFILE]"));
    printLine(out, messages::tr("Drills you on the questions of a quiz file, or of a deck from "
                                "another program."));
    printLine(out, "");
    // TRANSLATORS: every line of the options below: at most 79 columns, the options
    // themselves untranslated, the explanations starting in the same column.
    printLine(out, messages::tr("  --reverse        in a deck, ask the second column and answer "
                                "the first"));
    printLine(out, messages::tr("  --both-ways      in a deck, ask each entry both ways"));
    printLine(out, messages::tr("  --ask COLUMN     the column of a deck that is asked: a number "
                                "from 1,"));
    printLine(out, messages::tr("                   or a KVTML language's name or locale"));
    printLine(out, messages::tr("  --answer COLUMN  the column of a deck that is answered"));
    printLine(out, messages::tr("  -h, --help       print this help and exit"));
    printLine(out, messages::tr("      --version    print the version and exit"));
    printLine(out, "");
    printLine(out, messages::tr("QUIZFILE is a quiz (.txt) or a deck from another program:"));
    // The endings are the same in every language.
    printLine(out, "  .kvtml .csv .tsv .tab .ods .fods .xlsx .cards .apkg .colpkg");
    printLine(out, messages::tr("Put \"--\" before a file name that starts with \"-\"."));
    printLine(out, messages::tr("The program needs an X11 or Wayland display; without one, run "
                                "it under Xvfb:"));
    printLine(out, "  xvfb-run marbelin QUIZFILE");
    printLine(out, messages::tr("More in \"man marbelin\" and in /usr/share/doc/marbelin/"
                                "README.md."));
}

void refuse(std::ostream& err, const std::string& message) {
    printLine(err, std::string(kProgram) + ": " + message);
    printLine(err, messages::format(messages::tr("Try '%1 --help'."), {kProgram}));
}

} // namespace

StartRequest startRequest(const std::vector<std::string>& arguments, std::ostream& out,
                          std::ostream& err) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--")
            break;
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        if (arg == "-h" || arg == "--help") {
            printUsage(out);
            return StartRequest::Help;
        }
        if (arg == "--version") {
            printLine(out, std::string(kProgram) + ' ' + kVersion);
            return StartRequest::Version;
        }
        // Qt takes its options with one dash or two.
        const std::string_view qt = arg.substr(arg.starts_with("--") ? 1 : 0);
        if (isOneOf(qt, kQtFlags) || isOneOf(arg, kDeckFlags) ||
            joinedWithValue(qt, kQtOptionsWithValue) || joinedWithValue(arg, kDeckOptionsWithValue))
            continue;
        if (isOneOf(qt, kQtOptionsWithValue) || isOneOf(arg, kDeckOptionsWithValue)) {
            if (i + 1 == arguments.size()) {
                // TRANSLATORS: %1 an option of the command line.
                refuse(err, messages::format(messages::tr("option '%1' needs a value"),
                                             {visible(arg, false)}));
                return StartRequest::Refused;
            }
            ++i;
            continue;
        }
        refuse(err, messages::format(messages::tr("unknown option '%1'"), {visible(arg, false)}));
        return StartRequest::Refused;
    }
    return StartRequest::Window;
}

int exitStatusOf(StartRequest request) {
    return request == StartRequest::Refused ? 2 : 0;
}

} // namespace marbelin
