// Opening decks from other programs: a million entries as KVTML and as CSV, each beside the
// same deck written as a quiz file, opened the same way in the same run; 100,000 entries as
// sheets and cards beside the same deck as CSV; and the peak memory of
// each open, measured in a child process of its own.
#include "bench_support.h"
#include "deck_files.h"
#include "decks/zip_archive.h"
#include "engine/quiz_text.h"
#include "fake_window.h"
#include "sheet_files.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace marbelin::bench {

namespace {

using test::FakeWindow;

const std::string& pathOf(const std::string& kind) {
    const DeckFiles& d = deckFiles();
    return kind == "kvtml"     ? d.kvtml()
           : kind == "csv"     ? d.csv()
           : kind == "anki"    ? d.anki()
           : kind == "ankicsv" ? d.ankiCsv()
                               : d.quiz();
}

std::size_t entriesOf(const std::string& kind) {
    return kind == "anki" || kind == "ankicsv" ? kAnkiNotes : deckFiles().entries();
}

// Open Quiz File with the dialog answering the deck; a fresh window each time.
void openDeck(benchmark::State& state, std::string kind) {
    for (auto _ : state) {
        auto w = std::make_unique<FakeWindow>();
        w->Open.name = pathOf(kind);
        timeOne(state, [&] { w->drill.openQuiz(); });
        if (w->drill.questionIndex().count() != entriesOf(kind)) {
            state.SkipWithError("wrong question count after opening the deck");
            break;
        }
    }
}

// Open Quiz File on the 100,000 entries of the sheet files, by kind.
void openSheet(benchmark::State& state, std::string kind) {
    for (auto _ : state) {
        auto w = std::make_unique<FakeWindow>();
        w->Open.name = sheetFiles().path(kind);
        timeOne(state, [&] { w->drill.openQuiz(); });
        if (w->drill.questionIndex().count() != sheetFiles().entries()) {
            state.SkipWithError("wrong question count after opening the sheet");
            break;
        }
    }
}

// The floor of the sheet opens: expat alone, in namespace mode as the readers parse, with no
// handler, over the .ods file's content.xml already inflated into memory.
void sheetExpatAlone(benchmark::State& state) {
    std::ifstream in(sheetFiles().path("ods"), std::ios::binary);
    const std::string ods((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string xml = decks::ZipArchive(ods).read("content.xml", std::size_t{1} << 30);
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
        timeOne(state, [&] {
            if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) !=
                XML_STATUS_OK)
                state.SkipWithError("expat refused the generated sheet");
        });
        XML_ParserFree(parser);
    }
}

// The floor of the KVTML open: expat alone reading the file's bytes (already in memory), with no
// handler at all, so nothing of ours runs.
void expatAlone(benchmark::State& state) {
    std::ifstream in(deckFiles().kvtml(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        timeOne(state, [&] {
            if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) !=
                XML_STATUS_OK)
                state.SkipWithError("expat refused the generated deck");
        });
        XML_ParserFree(parser);
    }
}

// How many rows bytes hold, quotes respected: a quote opens a field that runs to the next quote
// (a doubled quote closes and reopens it), and a line break outside quotes ends a row. Only
// memchr, nothing kept: what any CSV reader must at least do.
std::size_t quoteAwareRows(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::size_t rows = 0;
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!lineEnd)
            lineEnd = end;
        const char* quote = static_cast<const char*>(std::memchr(p, '"', lineEnd - p));
        if (!quote) {
            ++rows;
            p = lineEnd + 1;
            continue;
        }
        const char* close = static_cast<const char*>(std::memchr(quote + 1, '"', end - quote - 1));
        p = close ? close + 1 : end;
        if (!close)
            ++rows;
    }
    return rows;
}

// The floor of the CSV open: the file read as the quiz file's open reads it, and a quote-aware
// scan of its rows.
void csvScan(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t rows = 0;
        timeOne(state, [&] {
            const QuizBytes bytes = readQuizBytes(deckFiles().csv());
            rows = quoteAwareRows(std::string_view(bytes.data(), bytes.size()));
        });
        if (rows != deckFiles().entries()) {
            state.SkipWithError("the scan counted another number of rows");
            break;
        }
    }
}

// A figure of /proc/self/status, in bytes.
double statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stod(line.substr(length + 1)) * 1024.0;
    return -1;
}

// The most the resident memory grew while the deck opened, in a child forked for it: the
// child's high-water mark after the open less its resident memory before.
void peakMemory(benchmark::State& state, std::string kind) {
    double grown = -1;
    for (auto _ : state) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            // What the parent freed but kept stays resident and would be reused unseen: give
            // it back first, so that every page the open touches counts.
            ::malloc_trim(0);
            const double before = statusBytes("VmRSS");
            double result = -1;
            try {
                FakeWindow w;
                w.Open.name = pathOf(kind);
                w.drill.openQuiz();
                if (w.drill.questionIndex().count() == deckFiles().entries())
                    result = statusBytes("VmHWM") - before;
            } catch (...) {
            }
            (void)!::write(pipeEnds[1], &result, sizeof result);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        double result = -1;
        if (child < 0 || ::read(pipeEnds[0], &result, sizeof result) != sizeof result)
            result = -1;
        ::close(pipeEnds[0]);
        if (child > 0)
            ::waitpid(child, nullptr, 0);
        grown = result;
    }
    if (grown < 0) {
        state.SkipWithError("the child could not open the deck");
        return;
    }
    state.counters["bytes"] = grown;
}

} // namespace

void registerDeckCases() {
    using benchmark::RegisterBenchmark;
    const std::string n = "/" + std::to_string(kDeckEntries);
    RegisterBenchmark(("deck.expat.kvtml" + n).c_str(), expatAlone)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark(("deck.scan.csv" + n).c_str(), csvScan)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    for (const char* kind : {"quiz", "kvtml", "csv"}) {
        RegisterBenchmark(("deck.open." + std::string(kind) + n).c_str(), openDeck, kind)
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        RegisterBenchmark(("deck.memory." + std::string(kind) + n).c_str(), peakMemory, kind)
            ->Iterations(1)
            ->Repetitions(1);
    }
    const std::string notes = "/" + std::to_string(kAnkiNotes);
    for (const char* kind : {"anki", "ankicsv"})
        RegisterBenchmark(("deck.open." + std::string(kind) + notes).c_str(), openDeck, kind)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    const std::string sheets = "/" + std::to_string(sheetFiles().entries());
    RegisterBenchmark(("sheet.expat.ods" + sheets).c_str(), sheetExpatAlone)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    for (const std::string& kind : SheetFiles::kinds())
        RegisterBenchmark(("sheet.open." + kind + sheets).c_str(), openSheet, kind)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
}

} // namespace marbelin::bench
