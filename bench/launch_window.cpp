// The program's window, started the way the program's entry point starts it, for the bench's
// start-up and memory figures: it reports its first paint and quits (first_paint.h).
// With "--open FILE" it then opens FILE through the window's own open flow and presses Start
// before reporting its peak memory. The program itself reads no arguments; this launcher does.
#include "controls/open_dialog.h"
#include "first_paint.h"
#include "recording_reporter.h"
#include "startup/app_setup.h"
#include "window/main_window.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    std::string quiz;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--open") == 0)
            quiz = argv[i + 1];

    QApplication app(argc, argv);
    marbelin::setupApplication(app);
    auto window = std::make_unique<marbelin::MainWindow>();

    marbelin::FixedOpenDialog dialog(quiz);
    // An error box would wait for a click that never comes: every report is kept, written to
    // stderr at the end, and an error fails the run.
    marbelin::test::RecordingReporter reporter;
    marbelin::bench::FirstPaintProbe probe([&] {
        if (quiz.empty())
            return;
        window->setReporter(&reporter);
        window->setOpenDialog(&dialog);
        window->run(marbelin::Operation::OpenQuiz);
        window->run(marbelin::Operation::Start);
        QCoreApplication::processEvents();
    });
    app.installEventFilter(&probe);
    window->show();
    const int status = QApplication::exec();
    for (const std::string& text : reporter.errors)
        std::fprintf(stderr, "error: %s\n", text.c_str());
    for (const std::string& text : reporter.notices)
        std::fprintf(stderr, "notice: %s\n", text.c_str());
    return reporter.errors.empty() ? status : 1;
}
