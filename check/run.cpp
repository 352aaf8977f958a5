#include "check/run.h"

#include "check/analysis.h"
#include "check/deck_checks.h"
#include "check/report.h"
#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "engine/deck_texts.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/quiz_text.h"
#include "engine/text_escape.h"

#include <algorithm>
#include <new>
#include <utility>

namespace marbelin::check {

namespace {

constexpr const char* kProgram = "marbelin-check";

void printUsage(std::ostream& out) {
    const char* usage = messages::tr(
        // TRANSLATORS: "marbelin-check --help"; every line at most 79 columns, the options and
        // the upper-case words of the warnings' form untranslated.
        "Usage: %1 [--quiet] FILE...\n"
        "  or:  %1 --convert FILE\n"
        "Lists how Marbelin will drill each quiz file and warns about likely "
        "mistakes.\n"
        "Decks from other programs (.kvtml, .csv, .tsv, .tab, .ods, .fods, .xlsx,\n"
        ".cards, .apkg, .colpkg, and a .txt flash-card export beginning with\n"
        "#separator:) are read as Marbelin opens them; each entry left out is a warning\n"
        "at its line (a sheet's row, a card's number, an Anki package's note number).\n"
        "\n"
        "  -q, --quiet    print only the warnings\n"
        "      --convert  write the deck FILE as a quiz file in UTF-8 to standard\n"
        "                 output; the warnings and the summary go to standard error\n"
        "  -h, --help     print this help and exit\n"
        "      --version  print the version and exit\n"
        "\n"
        "Warnings go to standard error as FILE:LINE: warning: MESSAGE; after the "
        "first\n"
        "100 of a file, one note says how many more there were.\n"
        "Exit status: 0 when no file has a warning, 1 when one has, 2 when a file\n"
        "cannot be read.\n");
    out << inLocaleCharset(messages::format(usage, {kProgram}));
    out << inLocaleCharset(messages::tr(
        // TRANSLATORS: every line at most 79 columns, the explanations in one column.
        "\n"
        "What a deck asks (the first column, unless one of these is given):\n"
        "      --reverse      ask the second column, answer with the first\n"
        "      --both-ways    ask each entry both ways: all one way, then all the\n"
        "                     other way\n"
        "      --ask COLUMN --answer COLUMN\n"
        "                     ask one column, answer with another: a number from 1\n"
        "                     or, in a KVTML file, a language's name or locale\n"));
}

// The marks a translated text is written with: the zero-width non-joiner and joiner (Persian
// "نمی‌شود"), the left-to-right, right-to-left and Arabic letter marks.
constexpr std::string_view kTextMarks[] = {"\u200c", "\u200d", "\u200e", "\u200f", "\u061c"};

// A message's own text as the terminal shows it: escaped as every text the checker writes, but
// for the marks its language is written with.
std::string shownText(std::string_view text) {
    std::string shown;
    std::size_t from = 0;
    for (;;) {
        std::size_t next = std::string_view::npos;
        std::string_view mark;
        for (std::string_view m : kTextMarks) {
            const std::size_t at = text.find(m, from);
            if (at < next) {
                next = at;
                mark = m;
            }
        }
        shown += visible(text.substr(from, next == std::string_view::npos ? next : next - from),
                         false, kWholeText);
        if (next == std::string_view::npos)
            return shown;
        shown += mark;
        from = next + mark.size();
    }
}

// A failure to read fileName as the terminal shows it: the file name, wherever the message holds
// it, escaped whole as the warnings write names (no mark of it may turn the line round); the
// rest as shownText.
std::string shownFailure(std::string_view message, std::string_view fileName) {
    std::string shown;
    std::size_t from = 0;
    while (!fileName.empty()) {
        const std::size_t at = message.find(fileName, from);
        if (at == std::string_view::npos)
            break;
        shown += shownText(message.substr(from, at - from));
        shown += visible(fileName, false, kWholeText);
        from = at + fileName.size();
    }
    return shown + shownText(message.substr(from));
}

// Runs work, which reads fileName and returns its status; a file that cannot be read, or memory
// that runs out, is reported on err and gives kUnreadable.
template <typename Work>
int reportingFailures(const std::string& fileName, std::ostream& err, Work&& work) {
    try {
        return work();
    } catch (const Exception& e) {
        err << kProgram << ": " << inLocaleCharset(shownFailure(e.message(), fileName)) << '\n';
    } catch (const std::bad_alloc&) {
        err << kProgram << ": " << EOutOfMemory().message() << '\n';
    }
    return kUnreadable;
}

// Checks one file; returns the status it alone would give.
int checkFile(const std::string& fileName, const decks::ImportOptions& options, bool quiet,
              std::ostream& out, std::ostream& err) {
    return reportingFailures(fileName, err, [&] {
        decks::LoadedQuiz loaded = decks::loadQuizOrDeck(fileName, localeCharset(), options);
        const QuizText& text = loaded.text;
        Analysis analysis = analyse(text, loaded.encoding);
        if (loaded.deck) {
            analysis.sourceLines = std::move(loaded.deck->sourceLines);
            if (decks::isSheet(loaded.deck->kind))
                analysis.position = Analysis::Position::Row;
            else if (decks::isCardFile(loaded.deck->kind))
                analysis.position = Analysis::Position::Card;
            else if (loaded.deck->kind == decks::DeckKind::Anki)
                analysis.position = Analysis::Position::Note;
        }
        if (!quiet)
            printListing(out, analysis);
        // The listing comes before the warnings also when both streams reach one terminal.
        out.flush();
        WarningWriter warnings(err, fileName);
        if (loaded.deck && !loaded.deck->headerRow.empty())
            warnings.note(1, decks::headerRowNote(*loaded.deck));
        if (loaded.deck) {
            DeckFindings findings(analysis, *loaded.deck, warnings);
            check(text, analysis, findings);
            findings.finish();
        } else {
            check(text, analysis, warnings);
        }
        warnings.finish();
        err.flush();
        if (!quiet && loaded.deck)
            printDeckSummary(out, fileName, analysis, loaded.deck->entries,
                             loaded.deck->leftOutCount(), warnings.count());
        else if (!quiet)
            printSummary(out, fileName, analysis, warnings.count());
        return warnings.count() == 0 ? kClean : kWarnings;
    });
}

// Writes the deck fileName as a quiz file in UTF-8 to out; the left-out entries and the summary
// go to err. A quiz file is refused: it needs no converting.
int convertFile(const std::string& fileName, const decks::ImportOptions& options, std::ostream& out,
                std::ostream& err) {
    return reportingFailures(fileName, err, [&] {
        decks::LoadedQuiz loaded = decks::loadQuizOrDeck(fileName, localeCharset(), options);
        if (!loaded.deck) {
            // TRANSLATORS: %1 a file name.
            const char* pattern = messages::tr("%1 is no deck: a quiz file needs no converting");
            err << kProgram << ": "
                << inLocaleCharset(
                       messages::format(pattern, {visible(fileName, false, kWholeText)}))
                << '\n';
            return kUnreadable;
        }
        const TextCodec codec(loaded.encoding);
        const std::string_view bytes = loaded.text.bytes();
        // An 8-bit deck's characters become UTF-8; the drill of the result compares what is
        // typed with the same characters.
        if (codec.isUtf8())
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        else
            out << codec.toUtf8(bytes);
        out.flush();
        Analysis analysis = analyse(loaded.text, loaded.encoding);
        WarningWriter warnings(err, fileName);
        if (!loaded.deck->headerRow.empty())
            warnings.note(1, decks::headerRowNote(*loaded.deck));
        for (const decks::LeftOutEntry& entry : loaded.deck->leftOut)
            warnings.add(entry.line, Problem::LeftOut,
                         [&] { return decks::leftOutWarning(entry.reason); });
        warnings.finish();
        printDeckSummary(err, fileName, analysis, loaded.deck->entries, loaded.deck->leftOutCount(),
                         warnings.count());
        return warnings.count() == 0 ? kClean : kWarnings;
    });
}

} // namespace

int runChecker(const std::vector<std::string>& allArgs, std::ostream& out, std::ostream& err) {
    decks::ImportOptions options(true);
    std::vector<std::string> args;
    try {
        args = decks::takeDirectionOptions(allArgs, options.direction);
    } catch (const decks::EDirectionError& e) {
        err << kProgram << ": " << inLocaleCharset(shownText(e.message())) << '\n'
            << inLocaleCharset(messages::format(messages::tr("Try '%1 --help'."), {kProgram}))
            << '\n';
        return kUnreadable;
    }
    bool quiet = false;
    bool convert = false;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-q" || arg == "--quiet") {
            quiet = true;
        } else if (arg == "--convert") {
            convert = true;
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

    if (convert) {
        if (files.size() != 1) {
            // TRANSLATORS: %1 an option of the command line.
            const char* pattern = messages::tr("%1 takes one file");
            err << kProgram << ": " << inLocaleCharset(messages::format(pattern, {"--convert"}))
                << '\n'
                << inLocaleCharset(messages::format(messages::tr("Try '%1 --help'."), {kProgram}))
                << '\n';
            return kUnreadable;
        }
        return convertFile(files.front(), options, out, err);
    }

    int status = kClean;
    for (const std::string& file : files)
        status = std::max(status, checkFile(file, options, quiet, out, err));
    return status;
}

} // namespace marbelin::check
