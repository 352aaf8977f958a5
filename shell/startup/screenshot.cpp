// marbelin-screenshot [--annotate] QUIZ OUTPUT.png: renders the window in the drill stage,
// offscreen, to a PNG file: the quiz opened, two questions answered (one right, one wrong), the
// wrong answers listed and the third question on display. With --annotate the areas the user
// guide names are outlined and numbered, and their numbers and names are printed.
#include "controls/open_dialog.h"
#include "startup/app_setup.h"
#include "startup/screenshot_areas.h"
#include "window/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <iostream>
#include <string_view>

namespace {

// Collects what would have been shown in boxes; a screenshot must not stop for one.
class Failures : public marbelin::Reporter {
  public:
    void showError(const std::string& text) override { shown.push_back("error: " + text); }
    void showNotice(const std::string& text) override { shown.push_back("notice: " + text); }
    std::vector<std::string> shown;
};

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool annotate = argc == 4 && std::string_view(argv[1]) == "--annotate";
    if (argc != 3 && !annotate) {
        std::cerr << "usage: marbelin-screenshot [--annotate] QUIZ OUTPUT.png\n";
        return 2;
    }
    const char* quiz = argv[argc - 2];
    const char* output = argv[argc - 1];
    QApplication app(argc, argv);
    marbelin::setupApplication(app);
    marbelin::FixedOpenDialog dialog(quiz);
    Failures failures;
    int status = 0;
    {
        marbelin::MainWindow window;
        window.setReporter(&failures);
        window.setOpenDialog(&dialog);
        window.stopTimers();
        window.show();
        const marbelin::Components& c = window.components();

        window.run(marbelin::Operation::OpenQuiz);
        window.run(marbelin::Operation::Start);
        c.Ans->setText(QString::fromStdString(window.drill().expectedAnswer()));
        window.run(marbelin::Operation::Answer);
        window.run(marbelin::Operation::Next);
        c.Ans->setText("Lyon");
        window.run(marbelin::Operation::Answer);
        window.run(marbelin::Operation::ListWrong);
        window.refreshScore();
        window.run(marbelin::Operation::Next);
        QApplication::processEvents();

        if (!failures.shown.empty()) {
            for (const auto& line : failures.shown)
                std::cerr << line << '\n';
            status = 1;
        } else {
            QPixmap picture = window.grab();
            if (annotate) {
                const auto areas = marbelin::windowAreas(c);
                marbelin::drawAreaMarkers(picture, window, areas);
                for (const auto& area : areas)
                    std::cout << area.number << ' ' << area.name.toStdString() << '\n';
            }
            if (!picture.save(output, "PNG")) {
                std::cerr << "marbelin-screenshot: cannot write " << output << '\n';
                status = 1;
            }
        }
        window.setReporter(nullptr);
        window.setOpenDialog(nullptr);
    }
    return status;
}
