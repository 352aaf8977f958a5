#include "run.h"

#include "analysis.h"
#include "encoding.h"
#include "errors.h"
#include "messages.h"
#include "quiz_text.h"
#include "report.h"

#include <algorithm>
#include <new>

namespace marbelin::check {

namespace {

constexpr const char* kProgram = "marbelin-check";

void printUsage(std::ostream& out) {
    out << inLocaleCharset(messages::format(
        messages::tr("Usage: %1 [--quiet] FILE...\n"
                     "Lists how Marbelin will drill each quiz file and warns about likely "
                     "mistakes.\n"
                     "\n"
                     "  -q, --quiet    print only the warnings\n"
                     "  -h, --help     print this help and exit\n"
                     "      --version  print the version and exit\n"
                     "\n"
                     "Warnings go to standard error as FILE:LINE: warning: MESSAGE; after the "
                     "first\n"
                     "100 of a file, one note says how many more there were.\n"
                     "Exit status: 0 when no file has a warning, 1 when one has, 2 when a file\n"
                     "cannot be read.\n"),
        {kProgram}));
}

// Checks one file; returns the status it alone would give.
int checkFile(const std::string& fileName, bool quiet, std::ostream& out, std::ostream& err) {
    try {
        const QuizText text = QuizText::load(fileName);
        const Analysis analysis = analyse(text);
        if (!quiet)
            printListing(out, analysis);
        // The listing comes before the warnings also when both streams reach one terminal.
        out.flush();
        WarningWriter warnings(err, fileName);
        check(text, analysis, warnings);
        warnings.finish();
        err.flush();
        if (!quiet)
            printSummary(out, fileName, analysis, warnings.count());
        return warnings.count() == 0 ? kClean : kWarnings;
    } catch (const Exception& e) {
        // The message holds the file name as given; escape it as the warnings do.
        err << kProgram << ": " << inLocaleCharset(visible(e.message(), false, kWholeText)) << '\n';
    } catch (const std::bad_alloc&) {
        err << kProgram << ": " << EOutOfMemory().message() << '\n';
    }
    return kUnreadable;
}

} // namespace

int runChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool quiet = false;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-q" || arg == "--quiet") {
            quiet = true;
        } else if (arg == "-h" || arg == "--help") {
            printUsage(out);
            return kClean;
        } else if (arg == "--version") {
            out << kProgram << ' ' << MARBELIN_VERSION << '\n';
            return kClean;
        } else {
            err << kProgram << ": "
                << inLocaleCharset(messages::format(messages::tr("unknown option '%1'"),
                                                    {visible(arg, false, kWholeText)}))
                << '\n'
                << inLocaleCharset(messages::format(messages::tr("Try '%1 --help'."), {kProgram}))
                << '\n';
            return kUnreadable;
        }
    }
    if (files.empty()) {
        err << kProgram << ": " << inLocaleCharset(messages::tr("no quiz file given")) << '\n'
            << inLocaleCharset(messages::format(messages::tr("Try '%1 --help'."), {kProgram}))
            << '\n';
        return kUnreadable;
    }

    int status = kClean;
    for (const std::string& file : files)
        status = std::max(status, checkFile(file, quiet, out, err));
    return status;
}

} // namespace marbelin::check
