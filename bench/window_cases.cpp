// List Wrong into the program's real window: 100,000 rows through the window's own handler,
// timed until the list control has painted them. Needs the QApplication that main creates.
#include "bench_support.h"
#include "controls/open_dialog.h"
#include "recording_reporter.h"
#include "window/main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListView>

#include <memory>
#include <stdexcept>
#include <string>

namespace marbelin::bench {
namespace {

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Any box the window would have shown: none is expected while the bench runs.
std::string firstReport(const test::RecordingReporter& reporter) {
    if (!reporter.errors.empty())
        return "error: " + reporter.errors.front();
    if (!reporter.notices.empty())
        return "notice: " + reporter.notices.front();
    return {};
}

// The window with the largest quiz opened and 100,000 of its questions answered wrongly.
struct WrongWindow {
    FixedOpenDialog dialog;
    test::RecordingReporter reporter;
    MainWindow window;
    PaintCounter listPaints;

    explicit WrongWindow(std::size_t lines) : dialog(files().path(lines)) {
        window.setReporter(&reporter);
        window.setOpenDialog(&dialog);
        window.show();
        QCoreApplication::processEvents();
        window.run(Operation::OpenQuiz);
        window.run(Operation::Start);
        const std::size_t count = QuizShape::ofLines(lines).questions;
        const Components& c = window.components();
        // Straight to the drill: the same steps as the handlers, without laying out the
        // question area 200,000 times.
        for (std::size_t i = 0; i < 100000; ++i) {
            c.Skip->setText(QString::number(1 + i * count / 100000));
            window.drill().skipTo();
            c.Ans->setText("#");
            window.drill().answer();
        }
        if (const std::string report = firstReport(reporter); !report.empty())
            throw std::runtime_error(report);
        c.ListWrong->viewport()->installEventFilter(&listPaints);
        QCoreApplication::processEvents();
    }
};

// Built on first use; released by releaseWindowCases while the application still exists.
std::unique_ptr<WrongWindow> prepared;

void listWrongWindow(benchmark::State& state, std::size_t lines) {
    if (!prepared)
        prepared = std::make_unique<WrongWindow>(lines);
    WrongWindow& w = *prepared;
    QListView* view = w.window.components().ListWrong;
    for (auto _ : state) {
        const int paintsBefore = w.listPaints.paints;
        timeOne(state, [&] {
            w.window.run(Operation::ListWrong);
            // Until the list has laid out and painted its new rows.
            for (int round = 0; round < 1000 && w.listPaints.paints == paintsBefore; ++round)
                QCoreApplication::processEvents();
        });
        if (w.listPaints.paints == paintsBefore) {
            state.SkipWithError("the list control never painted");
            break;
        }
    }
    const LineList& rows = w.window.listWrongLines();
    if (rows.count() != 100000 || view->model()->rowCount() != 100000 ||
        rows.at(0).rfind("#1 ", 0) != 0)
        state.SkipWithError("the list control does not hold the 100,000 rows");
    if (const std::string report = firstReport(w.reporter); !report.empty())
        state.SkipWithError(report.c_str());
}

} // namespace

void releaseWindowCases() {
    prepared.reset();
}

void registerWindowCases() {
    benchmark::RegisterBenchmark(
        (std::string("listwrong.window/") + std::to_string(kLargest)).c_str(), listWrongWindow,
        kLargest)
        ->UseManualTime();
}

} // namespace marbelin::bench
