// The bench: writes the generated quizzes, runs every case under Google Benchmark, measures
// start-up and memory in separate processes, and prints the one table.
//
// Options of its own (the rest go to Google Benchmark):
//   --log=FILE          the usual Google Benchmark report goes there instead of stderr
//   --startup_runs=N    launches of each window for the start-up figures (0 leaves them out)
//   --cold_runs=N       fresh processes for each cold open figure (0 leaves them out)
#include "bench_support.h"
#include "deck_files.h"
#include "machine.h"
#include "report.h"
#include "results.h"
#include "sheet_files.h"
#include "startup.h"
#include "table.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifdef MARBELIN_BENCH_WINDOW
#include "startup/app_setup.h"

#include <QApplication>
#endif

namespace marbelin::bench {

void registerFloors();
void registerEngineCases();
void registerDeckCases();
#ifdef MARBELIN_BENCH_WINDOW
void registerWindowCases();
// Closes the windows the cases made; they must go before the application does.
void releaseWindowCases();
#endif

} // namespace marbelin::bench

int main(int argc, char** argv) {
    using namespace marbelin::bench;
    std::string logPath;
    int startupRuns = 15;
    int coldRuns = 9;
    // Defaults first, so that the same flags given on the command line win.
    std::vector<std::string> defaults = {"--benchmark_repetitions=5", "--benchmark_min_time=0.1"};
    std::vector<char*> args = {argv[0]};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--log=", 6) == 0)
            logPath = argv[i] + 6;
        else if (std::strncmp(argv[i], "--startup_runs=", 15) == 0)
            startupRuns = std::atoi(argv[i] + 15);
        else if (std::strncmp(argv[i], "--cold_runs=", 12) == 0)
            coldRuns = std::atoi(argv[i] + 12);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // The last one given wins, as in Google Benchmark's own parsing.
    std::string repetitions;
    for (char* arg : args)
        if (std::strncmp(arg, "--benchmark_repetitions=", 24) == 0)
            repetitions = arg + 24;

#ifdef MARBELIN_BENCH_WINDOW
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    marbelin::setupApplication(app);
#endif

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    std::cerr << "Writing the quiz files...\n";
    QuizFiles quizFiles({kSizes[0], kSizes[1], kSizes[2]});
    setFiles(&quizFiles);
    registerFloors();
    registerEngineCases();
    std::cerr << "Writing the decks...\n";
    DeckFiles deckFilesOfRun(kDeckEntries);
    setDeckFiles(&deckFilesOfRun);
    SheetFiles sheetFilesOfRun(kSheetEntries);
    setSheetFiles(&sheetFilesOfRun);
    registerDeckCases();
#ifdef MARBELIN_BENCH_WINDOW
    registerWindowCases();
#endif

    ResultCollector collector(logPath.empty() ? nullptr : &std::cerr);
    std::ofstream log;
    if (!logPath.empty()) {
        log.open(logPath);
        collector.SetOutputStream(&log);
        collector.SetErrorStream(&log);
    } else {
        collector.SetOutputStream(&std::cerr);
    }
    const std::string loadBefore = loadAverages();
    std::cerr << "Running the benchmarks" << (logPath.empty() ? "" : " (report in " + logPath + ")")
              << "...\n";
    benchmark::RunSpecifiedBenchmarks(&collector);
#ifdef MARBELIN_BENCH_WINDOW
    releaseWindowCases();
#endif

    const std::string binDir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    ColdOpenFigures cold;
    if (coldRuns <= 0) {
        cold.unavailable = "left out";
    } else {
        std::cerr << "Opening quizzes in fresh processes...\n";
        cold = measureColdOpen(
            binDir,
            {{kSizes[1], quizFiles.path(kSizes[1])}, {kSizes[2], quizFiles.path(kSizes[2])}},
            coldRuns);
    }

    StartupFigures startup;
    if (startupRuns <= 0) {
        startup.unavailable = "left out";
    } else {
        std::cerr << "Measuring start-up and memory...\n";
        startup = measureStartup(binDir, quizFiles.path(kLargest),
                                 static_cast<double>(quizFiles.bytes(kLargest)), startupRuns);
    }

    std::cout << '\n';
    printMachine(std::cout);
#ifdef MARBELIN_BENCH_WINDOW
    std::cout << "- Qt: " << qVersion() << ", platform "
              << QGuiApplication::platformName().toStdString() << '\n';
#endif
    std::cout << "- Quizzes:";
    for (std::size_t lines : kSizes) {
        const QuizShape shape = QuizShape::ofLines(lines);
        std::cout << (lines == kSizes[0] ? " " : "; ") << formatCount(static_cast<double>(lines))
                  << " lines, " << formatCount(static_cast<double>(shape.questions))
                  << " questions, " << formatMegabytes(static_cast<double>(quizFiles.bytes(lines)));
    }
    std::cout << " (written at the start of the run; read back from the page cache)\n";
    std::cout << "- Load average (1, 5, 15 min): " << loadBefore << " before, " << loadAverages()
              << " after\n- Repetitions: " << repetitions << "; figures are medians\n\n";
    printReport(std::cout, collector, startup, cold);
    benchmark::Shutdown();
    // A missed goal is a finding, not a failure; a case whose check failed is.
    return collector.errors().empty() ? 0 : 1;
}
