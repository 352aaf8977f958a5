/*
 * Turns a run's collected figures into one table and returns how many goals were missed. Benchmark
 * figures are looked up by registered case name plus a size suffix, while the start-up and
 * cold-open figures arrive as ready structs that carry a reason text when they could not be taken.
 * A name with no figure yields NaN, which passes through the ratios and ends as "not measured"
 * instead of stopping the report. Report builds the rows and keeps the two tallies; printReport
 * fixes the rows' order, then prints the table, the tallies and the collected errors. The sheet
 * set must still be registered then, because its entry count names the cases.
 */
#include "report.h"

#include "bench_support.h"
#include "deck_files.h"
#include "sheet_files.h"
#include "table.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <tuple>

namespace marbelin::bench {
namespace {

// Stands for "no figure". Arithmetic with NaN gives NaN again, so a ratio with either side missing
// needs no check of its own before it reaches goal().
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// "/1000": how a case's name ends for a quiz of that many lines.
std::string suffixOf(std::size_t lines) {
    // The result has to match the names given at registration exactly: "floor.io" with 1000 lines
    // is looked up as "floor.io/1000". A different spelling raises no error, it just finds
    // nothing.
    std::string suffix(1, '/');
    suffix += std::to_string(lines);
    return suffix;
}

// Builds the rows and counts the verdicts. It keeps only a reference to the collector, so the
// collector must outlive it. Rows come out of info() and goal() with eight cells, one for each
// heading, with empty strings where a column does not apply.
class Report {
  public:
    explicit Report(const ResultCollector& results)
        : results_(results), table_({"Case", "Quiz lines", "Figure", "Floor", "Floor figure",
                                     "Ratio", "Goal", "Result"}) {}

    // The median seconds per iteration of a case, or NaN when no case of that name was collected.
    double seconds(const std::string& name) const {
        auto figure = results_.find(name);
        return figure ? figure->seconds : kNaN;
    }
    // NaN both for a missing case and for a case without that counter, so callers can divide by
    // the result without telling the two apart.
    double counter(const std::string& name, const std::string& key) const {
        auto figure = results_.find(name);
        if (!figure)
            return kNaN;
        // Looked up with find, not with the index operator, which would add a zero for a missing
        // key and let it pass for a measurement.
        auto it = figure->counters.find(key);
        return it == figure->counters.end() ? kNaN : it->second;
    }

    // A figure with no goal of its own.
    void info(const std::string& what, const std::string& lines, const std::string& figure,
              const std::string& floorName = "", const std::string& floorFigure = "",
              const std::string& ratio = "") {
        // Goal and Result stay empty and neither tally moves, so a missing figure in such a row
        // does not count as "not measured".
        table_.add({what, lines, figure, floorName, floorFigure, ratio, "", ""});
    }

    // met when value <= limit.
    void goal(const std::string& what, const std::string& lines, const std::string& figure,
              const std::string& floorName, const std::string& floorFigure,
              const std::string& ratio, const std::string& goalText, double value, double limit) {
        // This text stands unless the value is finite. The finite test has to come first: NaN <=
        // limit is false, so without it a missing figure would be counted as a miss. An infinite
        // ratio, from a floor of zero, is also counted as not measured.
        std::string verdict = "not measured";
        if (!std::isfinite(value))
            ++unmeasured_;
        else if (value <= limit)
            verdict = "met";
        else
            verdict = "MISSED", ++missed_;
        // The verdict rests on value and limit alone; the figure, ratio and goal texts are only
        // shown. A caller must therefore keep goalText in step with the limit it passes.
        table_.add({what, lines, figure, floorName, floorFigure, ratio, goalText, verdict});
    }

    // A drill operation: beside the scan floor of its file, and within one millisecond.
    void operation(const std::string& what, const std::string& name, std::size_t lines,
                   double limit = 1e-3, const std::string& goalText = "<= 1 ms") {
        // The time itself is judged, not its ratio to the floor, so a missing scan floor spoils
        // the ratio cell but not the verdict. With the default limit, 0.4 ms is met and 1.3 ms is
        // MISSED, whatever the file's size.
        const double t = seconds(name + suffixOf(lines));
        const double floor = seconds("floor.scan" + suffixOf(lines));
        goal(what, formatCount(static_cast<double>(lines)), formatSeconds(t), "scan floor",
             formatSeconds(floor), formatRatio(t / floor), goalText, t, limit);
    }

    Table& table() { return table_; }
    int missed() const { return missed_; }
    int unmeasured() const { return unmeasured_; }

  private:
    // Not owned; it is read on every lookup.
    const ResultCollector& results_;
    Table table_;
    // Goals with a finite value above their limit; this is what printReport returns.
    int missed_ = 0;
    // Goals whose value was NaN or infinite. They are reported apart from the misses.
    int unmeasured_ = 0;
};

} // namespace

// The rows go into the table in the order of the blocks below, and nothing is written to out until
// the table is complete.
int printReport(std::ostream& out, const ResultCollector& results, const StartupFigures& startup,
                const ColdOpenFigures& cold) {
    Report r(results);
    for (std::size_t lines : kSizes) {
        const std::string n = formatCount(static_cast<double>(lines));
        const std::string suffix = suffixOf(lines);
        r.info("I/O floor: read the file whole (" +
                   formatMegabytes(static_cast<double>(files().bytes(lines))) + ")",
               n, formatSeconds(r.seconds("floor.io" + suffix)));
        // The scan case reads the file and then counts, so its time includes the read and a ratio
        // near 1 means that counting adds little.
        r.info("Scan floor: read it whole, count line breaks with memchr", n,
               formatSeconds(r.seconds("floor.scan" + suffix)), "I/O floor",
               formatSeconds(r.seconds("floor.io" + suffix)),
               formatRatio(r.seconds("floor.scan" + suffix) / r.seconds("floor.io" + suffix)));
    }
    // A loop of its own, so that the sizes of this case stand under each other in the table.
    for (std::size_t lines : kSizes) {
        const std::string suffix = suffixOf(lines);
        // Here the ratio is judged, not the time: 6 ms beside a 2.5 ms scan is 2.4 and met, 10 ms
        // is 4 and MISSED. Without a scan floor the goal is not measured.
        const double t = r.seconds("load" + suffix), floor = r.seconds("floor.scan" + suffix);
        r.goal("Open Quiz File: load and index", formatCount(static_cast<double>(lines)),
               formatSeconds(t), "scan floor", formatSeconds(floor), formatRatio(t / floor),
               "<= 3x scan floor", t / floor, 3.0);
    }
    // Grouped the other way round: all the operations on one size, then the next size. These go by
    // operation()'s default limit of 1 ms.
    for (std::size_t lines : kSizes) {
        r.operation("Start: show the first question", "display.first", lines);
        r.operation("Next onto the middle question *", "display.middle", lines);
        r.operation("Next onto the last question *", "display.last", lines);
        r.operation("Skip To the last question", "skip.last", lines);
        r.operation("Answer the last question, wrongly *", "answer.last", lines);
        r.operation("Override that answer *", "override.last", lines);
    }
    for (std::size_t lines : kSizes) {
        const std::string suffix = suffixOf(lines);
        const std::string n = formatCount(static_cast<double>(lines));
        const double walk = r.seconds("next.walk" + suffix);
        // The benchmark's own count of the steps it took. The number of lines would not do, since
        // the preamble and the continuation lines are not questions.
        const double steps = r.counter("next.walk" + suffix, "steps");
        const double floor = r.seconds("floor.scan" + suffix);
        r.info("Next: whole walk, Start to the last question (" + formatCount(steps) + " steps)", n,
               formatSeconds(walk), "scan floor", formatSeconds(floor), formatRatio(walk / floor));
        // The averages of one step and of one scanned line. A walk of 50 ms in 1,000 steps is 50
        // microseconds a step. Only the step is held to the 1 ms limit; an average can hide a
        // single slow step.
        const double step = walk / steps, floorPerLine = floor / static_cast<double>(lines);
        r.goal("Next: one step (whole walk / steps)", n, formatSeconds(step), "scan floor / lines",
               formatSeconds(floorPerLine), formatRatio(step / floorPerLine), "<= 1 ms", step,
               1e-3);
    }
    {
        const std::string name = "nextrand.oneleft" + suffixOf(kLargest);
        // Draws made in one call, used only in the label to give the time of a draw. The goal is
        // on the whole call, so many cheap draws can still miss it.
        const double draws = r.counter(name, "draws");
        const double t = r.seconds(name);
        // The floor is the drawing alone, so the ratio shows what the rest of the call adds.
        const double floor = r.seconds("nextrand.drawfloor" + suffixOf(kLargest));
        r.goal("Next Rand, one question left (" + formatCount(draws) + " draws a call, " +
                   formatSeconds(t / draws) + " a draw) *",
               formatCount(static_cast<double>(kLargest)), formatSeconds(t), "the same draws alone",
               formatSeconds(floor), formatRatio(t / floor), "<= 1 ms", t, 1e-3);
    }
    // The limit is in seconds, so 0.1 is the 100 ms of the text; both replace the defaults of
    // operation().
    r.operation("List Wrong, 100,000 rows, into the test fakes' list", "listwrong.engine", kLargest,
                0.1, "<= 100 ms");
    // The window case may be absent from a run. The row is then written by hand with "not built"
    // as its figure, and NaN as its value adds it to the goals not measured, so the gap shows in
    // the closing count.
    if (results.find("listwrong.window" + suffixOf(kLargest)))
        r.operation("List Wrong, 100,000 rows, into the window's list control", "listwrong.window",
                    kLargest, 0.1, "<= 100 ms");
    else
        r.goal("List Wrong, 100,000 rows, into the window's list control",
               formatCount(static_cast<double>(kLargest)), "not built", "", "", "", "<= 100 ms",
               kNaN, 0.1);
    // The first press and a repeated press of Continue are separate cases, so that the cost of one
    // does not hide in the other.
    for (std::size_t lines : kSizes) {
        r.operation("Do Wrong, the match is the last question", "dowrong.last", lines);
        r.operation("Continue, the match is the last question, first press *", "continue.first",
                    lines);
        r.operation("Continue, the match is the last question, pressed again", "continue.last",
                    lines);
    }
    {
        // Decks: each beside the same entries written as a quiz file, opened in the same run.
        const DeckFiles& decks = deckFiles();
        // The deck cases are named by the number of entries, not by one of kSizes, so both the
        // column and the suffix come from the file set itself.
        const std::string n = formatCount(static_cast<double>(decks.entries()));
        const std::string suffix = suffixOf(decks.entries());
        // The divisor of the KVTML and CSV rows that follow. If this case is missing, their goals
        // are not measured.
        const double quiz = r.seconds("deck.open.quiz" + suffix);
        r.info("Open Quiz File: the deck written as a quiz file (" +
                   formatMegabytes(static_cast<double>(decks.bytes(decks.quiz()))) + ")",
               n, formatSeconds(quiz));
        // Parsing without handlers is the least an expat-based reader can take, so this row shows
        // how much of the KVTML figure is the parser's share.
        const double expat = r.seconds("deck.expat.kvtml" + suffix);
        r.info("KVTML floor: expat alone parses the file in memory, no handlers", n,
               formatSeconds(expat), "as quiz file", formatSeconds(quiz),
               formatRatio(expat / quiz));
        const double scan = r.seconds("deck.scan.csv" + suffix);
        r.info("CSV floor: the file read and its rows found, quotes respected", n,
               formatSeconds(scan), "as quiz file", formatSeconds(quiz), formatRatio(scan / quiz));
        // XML is parsed at expat's speed, which alone takes many times the quiz file; a CSV
        // has only its rows to find.
        for (const auto& [kind, label, path, goal] :
             {std::tuple{"kvtml", "KVTML", decks.kvtml(), 3.0},
              std::tuple{"csv", "CSV", decks.csv(), 2.5}}) {
            // kind is a plain C string, so the prefix is made a std::string first; two C strings
            // cannot be joined with +.
            const double t = r.seconds(std::string("deck.open.") + kind + suffix);
            char goalText[32];
            // The text is made from the limit itself, so the two cannot drift apart: 3.0 prints as
            // "<= 3x quiz file" and 2.5 as "<= 2.5x quiz file", both well within the 32 bytes.
            std::snprintf(goalText, sizeof goalText, "<= %gx quiz file", goal);
            r.goal(std::string("Open Quiz File: the deck as ") + label + " (" +
                       formatMegabytes(static_cast<double>(decks.bytes(path))) + ")",
                   n, formatSeconds(t), "as quiz file", formatSeconds(quiz), formatRatio(t / quiz),
                   goalText, t / quiz, goal);
        }
        {
            // An Anki package beside the same notes as CSV.
            const std::string notes = suffixOf(kAnkiNotes);
            // These two cases are named by kAnkiNotes, not by the deck's entry count. The CSV
            // beside the package is its own case too, "ankicsv", so both sides hold the same
            // notes.
            const double csv = r.seconds("deck.open.ankicsv" + notes);
            const double anki = r.seconds("deck.open.anki" + notes);
            r.goal("Open Quiz File: the notes as an Anki package, current schema (" +
                       formatMegabytes(static_cast<double>(decks.bytes(decks.anki()))) + ")",
                   formatCount(static_cast<double>(kAnkiNotes)), formatSeconds(anki), "as CSV",
                   formatSeconds(csv), formatRatio(anki / csv), "<= 3x CSV", anki / csv, 3.0);
        }
        for (const auto& [kind, label, path] :
             {std::tuple{"quiz", "quiz file", decks.quiz()},
              std::tuple{"kvtml", "KVTML", decks.kvtml()}, std::tuple{"csv", "CSV", decks.csv()}}) {
            // This comes from the "bytes" counter; the time of the memory case is not used.
            const double grown = r.counter(std::string("deck.memory.") + kind + suffix, "bytes");
            // Each kind is measured against its own file, not against the quiz file: growth of 30
            // MB for a 12 MB file is 2.5 and met.
            const double file = static_cast<double>(decks.bytes(path));
            r.goal(std::string("Peak memory opening the deck as ") + label +
                       " (growth of RSS; ratio = growth / file)",
                   n, formatMegabytes(grown), "file", formatMegabytes(file),
                   formatRatio(grown / file), "<= 3x file", grown / file, 3.0);
        }
    }
    {
        // Sheets and cards: each beside the same entries as CSV, opened in the same run.
        const SheetFiles& sheets = sheetFiles();
        const std::string n = formatCount(static_cast<double>(sheets.entries()));
        const std::string suffix = suffixOf(sheets.entries());
        // The sheet rows have a CSV case of their own as divisor; the deck's CSV figure above is
        // not reused.
        const double csv = r.seconds("sheet.open.csv" + suffix);
        r.info("Open Quiz File: the sheet's entries as CSV", n, formatSeconds(csv));
        const double expat = r.seconds("sheet.expat.ods" + suffix);
        r.info("Sheet floor: expat alone parses the .ods file's content.xml in memory", n,
               formatSeconds(expat), "as CSV", formatSeconds(csv), formatRatio(expat / csv));
        for (const auto& [kind, label] : {std::pair{"ods", "LibreOffice sheet (.ods)"},
                                          std::pair{"xlsx", "Excel workbook (.xlsx)"},
                                          std::pair{"cards", "Mnemosyne cards (.cards)"}}) {
            // One limit serves the three kinds, and all are divided by the same CSV time.
            const double t = r.seconds(std::string("sheet.open.") + kind + suffix);
            r.goal(std::string("Open Quiz File: the deck as ") + label, n, formatSeconds(t),
                   "as CSV", formatSeconds(csv), formatRatio(t / csv), "<= 3x CSV", t / csv, 3.0);
        }
    }
    // An empty text means that the figures were taken; otherwise it holds the reason, which is
    // printed in place of a figure. These rows carry no goal, so either way the tallies stay as
    // they are.
    if (cold.unavailable.empty()) {
        for (const ColdOpenFigures::Size& size : cold.sizes) {
            const std::string runs = "median of " + std::to_string(cold.runs);
            const std::string lines = formatCount(static_cast<double>(size.lines));
            r.info("Scan floor in a fresh process (" + runs + "; " + formatCount(size.floorFaults) +
                       " page faults)",
                   lines, formatSeconds(size.floorSeconds));
            // The floor here is the scan in a fresh process as well, not "floor.scan", so both
            // sides of the ratio carry the cost of a cold start.
            r.info("Open Quiz File and Start in a fresh process (" + runs + "; " +
                       formatCount(size.openFaults) + " page faults)",
                   lines, formatSeconds(size.openSeconds), "fresh scan floor",
                   formatSeconds(size.floorSeconds),
                   formatRatio(size.openSeconds / size.floorSeconds));
        }
    } else {
        r.info("Open Quiz File and Start in a fresh process", "", cold.unavailable);
    }
    // As with the cold figures, an empty text means measured. These rows do have goals, so the
    // other branch has to add them too.
    if (startup.unavailable.empty()) {
        const std::string runs = " (median of " + std::to_string(startup.runs) + ")";
        r.info("Start-up to first paint, bare Qt window" + runs, "",
               formatSeconds(startup.bareSeconds));
        r.info("Start-up to first paint, bare Qt window with one line of text" + runs, "",
               formatSeconds(startup.bareTextSeconds), "bare window",
               formatSeconds(startup.bareSeconds),
               formatRatio(startup.bareTextSeconds / startup.bareSeconds));
        // Judged as a ratio to the empty window: 115 ms beside 100 ms is 1.15 and met, 130 ms is
        // MISSED.
        r.goal("Start-up to first paint, the program's window" + runs, "",
               formatSeconds(startup.windowSeconds), "bare window",
               formatSeconds(startup.bareSeconds),
               formatRatio(startup.windowSeconds / startup.bareSeconds), "<= 1.2x bare window",
               startup.windowSeconds / startup.bareSeconds, 1.2);
        r.info("Peak RSS, bare Qt window", "", formatMegabytes(startup.bareRssBytes));
        // What the program uses beyond a bare window, per byte of the quiz file. With 90 MB, a
        // bare window of 60 MB and a file of 12 MB it is 30 / 12 = 2.5, within the limit of 3.
        const double perFileByte =
            (startup.windowRssBytes - startup.bareRssBytes) / startup.fileBytes;
        r.goal("Peak RSS, the program's window with the quiz opened (file " +
                   formatMegabytes(startup.fileBytes) + "; ratio = (RSS - bare) / file)",
               formatCount(static_cast<double>(kLargest)), formatMegabytes(startup.windowRssBytes),
               "bare window", formatMegabytes(startup.bareRssBytes), formatRatio(perFileByte),
               "<= 3x file + bare", perFileByte, 3.0);
    } else {
        // Both goals keep their rows, with the reason as the figure and NaN as the value, so a run
        // without start-up figures counts two more goals as not measured.
        r.goal("Start-up to first paint, the program's window", "", startup.unavailable, "", "", "",
               "<= 1.2x bare window", kNaN, 1.2);
        r.goal("Peak RSS, the program's window with the quiz opened", "", startup.unavailable, "",
               "", "", "<= 3x file + bare", kNaN, 3.0);
    }
    // Shown for comparison; the cost is not subtracted from any row above.
    r.info("Clock reads around a call timed alone (included in rows marked *)", "",
           formatSeconds(r.seconds("clock")));

    r.table().print(out);
    out << "\nGoals missed: " << r.missed() << "; not measured: " << r.unmeasured() << ".\n";
    // Errors come after the table and the tallies and change neither.
    for (const std::string& error : results.errors())
        out << "FAILED: " << error << '\n';
    // Only the misses are returned; a caller cannot tell from this number that goals went
    // unmeasured or that cases failed.
    return r.missed();
}

} // namespace marbelin::bench
