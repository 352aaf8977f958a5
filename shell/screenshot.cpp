// marbelin-screenshot QUIZ OUTPUT.png: renders the window in the drill stage, offscreen, to a
// PNG file: the quiz opened, two questions answered (one right, one wrong), the wrong answers
// listed and the third question on display.
#include "app_setup.h"
#include "main_window.h"
#include "open_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <iostream>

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
    if (argc != 3) {
        std::cerr << "usage: marbelin-screenshot QUIZ OUTPUT.png\n";
        return 2;
    }
    QApplication app(argc, argv);
    marbelin::setupApplication(app);
    marbelin::FixedOpenDialog dialog(argv[1]);
    Failures failures;
    int status = 0;
    {
        marbelin::MainWindow window;
        window.setReporter(&failures);
        window.setOpenDialog(&dialog);
        window.stopTimers();
        window.show();
        const marbelin::Components& c = window.components();

        window.openQuiz();
        window.start();
        c.Ans->setText(QString::fromStdString(window.drill().expectedAnswer()));
        window.answer();
        window.next();
        c.Ans->setText("Lyon");
        window.answer();
        window.listWrongAnswers();
        window.refreshScore();
        window.next();
        QApplication::processEvents();

        if (!failures.shown.empty()) {
            for (const auto& line : failures.shown)
                std::cerr << line << '\n';
            status = 1;
        } else if (!window.grab().save(argv[2], "PNG")) {
            std::cerr << "marbelin-screenshot: cannot write " << argv[2] << '\n';
            status = 1;
        }
        window.setReporter(nullptr);
        window.setOpenDialog(nullptr);
    }
    return status;
}
