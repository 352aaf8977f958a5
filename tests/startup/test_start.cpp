// The program as started from a shell, before any window: what it prints, where, and with what
// exit status, with and without a display.
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace marbelin::test {
namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct Started {
    int status = -1; // the exit status; 128 + the signal for a program killed by one
    std::string out, err;
};

// Reads until end of file, which comes once every copy of the pipe's write end is closed, normally
// when the child exits. It owns fd from here on and closes it. Empty output gives an empty string.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// No display of any kind, whatever the test's own environment has, and English.
Environment withoutDisplay(Environment more = {}) {
    // Names are set to empty rather than left out, because these settings are laid over the test's
    // own environment and a name left out would keep its value from there. LANGUAGE, LC_ALL and
    // LC_MESSAGES are emptied because they would override LANG.
    Environment env = {{"DISPLAY", ""},     {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""},
                       {"LANGUAGE", ""},    {"LC_ALL", ""},          {"LC_MESSAGES", ""},
                       {"LANG", "C.UTF-8"}, {"XDG_SESSION_TYPE", ""}};
    // A setting in more replaces the default of the same name, so no name is passed twice with two
    // values: QT_QPA_PLATFORM=offscreen takes the place of the empty one, while XDG_RUNTIME_DIR,
    // which has no default, is appended.
    for (auto& [name, value] : more) {
        auto same = std::find_if(env.begin(), env.end(),
                                 [&](const auto& setting) { return setting.first == name; });
        if (same != env.end())
            same->second = std::move(value);
        else
            env.emplace_back(std::move(name), std::move(value));
    }
    return env;
}

// Runs the program to its end and collects everything it printed. Standard input is not piped, so
// the child shares the test's own.
Started start(const std::vector<std::string>& args, const Environment& env) {
    Child child = spawnChild(MARBELIN_PROGRAM, args, kChildStdout | kChildStderr, env);
    EXPECT_GT(child.pid, 0);
    Started result;
    // stderr is short in every case here: read stdout first, then stderr.
    result.out = readAll(child.fromStdout);
    // A child that filled the stderr pipe while stdout was still being read would block, and this
    // process with it; hence the need for short errors.
    result.err = readAll(child.fromStderr);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    // The wait comes after the reading, since a child blocked on a full pipe would never exit.
    // Death by signal 11 gives 139, which cannot be mistaken for the 0, 1 or 2 the tests expect.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// A final newline ends the last line and does not start another: "a\nb\n" gives two lines, as does
// "a\nb". Empty text gives none, and blank lines in between are kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Counts code points by skipping UTF-8 continuation bytes, those of the form 10xxxxxx: the two
// bytes C3 A9 of "é" count once.
std::size_t columns(const std::string& utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The brackets keep argument boundaries visible in a failure message: {"--ask", "2"} becomes
// "[--ask][2]".
std::string joined(const std::vector<std::string>& args) {
    std::string all;
    for (const auto& arg : args)
        all += "[" + arg + "]";
    return all;
}

TEST(Start, HelpListsTheOptionsWithoutADisplay) {
    for (const char* help : {"--help", "-h"}) {
        const Started r = start({help}, withoutDisplay());
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_EQ(r.err, "") << help;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // or npos.
        EXPECT_EQ(r.out.rfind("Usage: marbelin [OPTION]... [QUIZFILE]\n", 0), 0u) << r.out;
        // The trailing spaces make an option match as a whole word, with its description after it.
        for (const char* option :
             {"--reverse ", "--both-ways ", "--ask COLUMN ", "--answer COLUMN ", "-h, --help ",
              "--version ", "QUIZFILE", "man marbelin", "xvfb-run marbelin"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(Start, HelpFitsInEveryLanguage) {
    const std::string english = start({"--help"}, withoutDisplay()).out;
    std::stringstream list(MARBELIN_LANGUAGES);
    std::vector<std::string> languages;
    for (std::string language; std::getline(list, language, ',');)
        languages.push_back(language);
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(languages.empty());
    for (const std::string& language : languages) {
        const Started r = start({"--help"}, withoutDisplay({{"LANGUAGE", language}}));
        EXPECT_EQ(r.status, 0) << language;
        EXPECT_NE(r.out, english) << language << " is not translated";
        const auto lines = linesOf(r.out);
        // A translation has to keep the line layout of the English text, neither dropping a line
        // nor wrapping one onto another.
        EXPECT_EQ(lines.size(), linesOf(english).size()) << language;
        // Width is measured in columns, not bytes, as accented and non-Latin letters take several
        // bytes each.
        for (const std::string& line : lines)
            EXPECT_LE(columns(line), 79u) << language << ": " << line;
        for (const char* option : {"--reverse", "--both-ways", "--ask", "--answer", "--version"})
            EXPECT_NE(r.out.find(option), std::string::npos) << language << ": " << option;
    }
}

TEST(Start, VersionWithoutADisplay) {
    const Started r = start({"--version"}, withoutDisplay());
    EXPECT_EQ(r.status, 0);
    // The whole output is compared, so a new version number has to be entered here too.
    EXPECT_EQ(r.out, "marbelin 1.3\n");
    EXPECT_EQ(r.err, "");
}

TEST(Start, UnknownOptionsAreRefusedWithoutAWindow) {
    struct Case {
        std::vector<std::string> args;
        const char* first; // the first line on standard error
    };
    // Options are matched whole, so --helpme is not --help, and a bad one is found even after a
    // file name and a valid option. The escape byte must come back as the visible text \x1B, not
    // reach the terminal raw. The 5000-letter option has no expected text; only the length limit
    // below applies to it.
    const Case cases[] = {
        {{"--bogus"}, "marbelin: unknown option '--bogus'"},
        {{"-x"}, "marbelin: unknown option '-x'"},
        {{"--helpme"}, "marbelin: unknown option '--helpme'"},
        {{"--version=2"}, "marbelin: unknown option '--version=2'"},
        {{"quiz.txt", "--reverse", "--bogus"}, "marbelin: unknown option '--bogus'"},
        {{"--ask"}, "marbelin: option '--ask' needs a value"},
        {{"--answer"}, "marbelin: option '--answer' needs a value"},
        {{"-style"}, "marbelin: option '-style' needs a value"},
        {{"--\x1b[2J"}, "marbelin: unknown option '--\\x1B[2J'"},
        {{"--" + std::string(5000, 'x')}, nullptr},
    };
    for (const Case& c : cases) {
        // A display that would answer, were one asked: the refusal comes first.
        const Started r = start(c.args, withoutDisplay({{"QT_QPA_PLATFORM", "offscreen"}}));
        // Status 2 marks a refused command line, as against 1 for a window that cannot open.
        EXPECT_EQ(r.status, 2) << joined(c.args);
        EXPECT_EQ(r.out, "") << joined(c.args);
        const auto lines = linesOf(r.err);
        // An ASSERT, because lines[0] and lines[1] are read below.
        ASSERT_EQ(lines.size(), 2u) << r.err;
        if (c.first) {
            EXPECT_EQ(lines[0], c.first);
        }
        EXPECT_LE(lines[0].size(), 200u);
        EXPECT_EQ(lines[1], "Try 'marbelin --help'.");
    }
}

const char* const kNoDisplay =
    "marbelin: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY names a display; run "
    "it in a desktop session, or without one under Xvfb: xvfb-run marbelin";

// Status 1 with the display message shows that the arguments passed the option check. A value may
// itself begin with dashes, as --weird-column-name does, and after "--" even --help no longer asks
// for the help.
TEST(Start, TheOptionsOfTheWindowGoOnToTheWindow) {
    // Let through, they meet the missing display, as any start of the window does.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"quiz.txt"},
        {"-"},
        {"--reverse", "deck.csv"},
        {"--both-ways", "deck.csv"},
        {"--ask", "2", "--answer", "1", "deck.csv"},
        {"--ask", "--weird-column-name", "deck.kvtml"},
        {"--ask=fr", "--answer=de", "deck.kvtml"},
        {"--", "-odd-name.txt"},
        {"--", "--help"},
        {"-style", "fusion", "quiz.txt"},
        {"--style=fusion"},
        {"-reverse"},
    };
    for (const auto& args : cases) {
        const Started r = start(args, withoutDisplay());
        EXPECT_EQ(r.status, 1) << joined(args);
        EXPECT_EQ(r.out, "") << joined(args);
        EXPECT_EQ(r.err, std::string(kNoDisplay) + "\n") << joined(args);
    }
}

TEST(Start, WithoutADisplayThatAnswersOneLineAndExitOne) {
    const std::string runtime =
        std::filesystem::temp_directory_path() / ("marbelin-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime);
    // The XDG rules want a runtime directory open to its owner alone; a library's complaint about
    // a wider one could add a second line to standard error.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    struct Case {
        const char* what;
        Environment env;
    };
    // Each case fails at a different point: nothing named, a named server or compositor that does
    // not answer, or a platform plugin that is missing or cannot start. The .invalid domain is
    // reserved and never resolves.
    const Case cases[] = {
        {"no display at all", withoutDisplay()},
        {"a DISPLAY that names no server", withoutDisplay({{"DISPLAY", ":9731"}})},
        {"a DISPLAY that names no host", withoutDisplay({{"DISPLAY", "nohost.invalid:0"}})},
        {"a WAYLAND_DISPLAY that names no compositor",
         withoutDisplay({{"WAYLAND_DISPLAY", "marbelin-none-9731"}, {"XDG_RUNTIME_DIR", runtime}})},
        {"both, neither answering", withoutDisplay({{"DISPLAY", ":9731"},
                                                    {"WAYLAND_DISPLAY", "marbelin-none-9731"},
                                                    {"XDG_RUNTIME_DIR", runtime}})},
        {"a platform that is not there", withoutDisplay({{"QT_QPA_PLATFORM", "nosuch"}})},
        {"a platform that cannot start here",
         withoutDisplay({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":9731"}})},
        {"wayland chosen, no compositor",
         withoutDisplay({{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", runtime}})},
    };
    for (const Case& c : cases) {
        const Started r = start({"quiz.txt"}, c.env);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        const auto lines = linesOf(r.err);
        ASSERT_EQ(lines.size(), 1u) << c.what << ":\n" << r.err;
        // Only the opening and the Xvfb hint are checked, since the reason between them varies
        // with the case.
        EXPECT_EQ(lines[0].rfind("marbelin: cannot open a window: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("xvfb-run marbelin"), std::string::npos) << lines[0];
    }
    std::filesystem::remove_all(runtime);
}

} // namespace
} // namespace marbelin::test
