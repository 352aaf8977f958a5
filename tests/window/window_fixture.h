#pragma once
// What the window tests share: a window whose open dialog and reports the test controls, quiz
// files in a temporary folder, and a helper that answers a modal box once it is up.
#include "controls/error_report.h"
#include "fake_window.h"
#include "recording_reporter.h"
#include "sample_quizzes.h"
#include "startup/app_setup.h"
#include "window/main_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace marbelin::test {

// A window with a scripted open dialog and recorded reports, its timers stopped.
struct WindowFixture {
    QTemporaryDir dir;
    FakeOpenDialog dialog;
    RecordingReporter reports;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();

    WindowFixture() {
        window->setOpenDialog(&dialog);
        window->setReporter(&reports);
        window->stopTimers();
    }
    ~WindowFixture() { window.reset(); }

    const Components& c() const { return window->components(); }

    // Shows the window and waits until it is the active one, so that focus moves for real.
    bool showActive() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    // The file's name ends in suffix: a deck's extension makes it a deck.
    std::string writeQuiz(const std::string& bytes, const QString& suffix = ".txt") {
        const QString path = dir.filePath("quiz" + suffix);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return QFile::encodeName(path).toStdString();
    }
    void open(const std::string& bytes) {
        dialog.name = writeQuiz(bytes);
        window->run(Operation::OpenQuiz);
    }
    void start(const std::string& bytes) {
        open(bytes);
        window->run(Operation::Start);
    }
};

// Runs check on the first modal box that opens (then closes it with close), polling from a
// short timer as the nested event loop of the box runs.
class ModalWatcher {
  public:
    ModalWatcher(std::function<void(QMessageBox*)> check, std::function<void(QMessageBox*)> close)
        : check_(std::move(check)), close_(std::move(close)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer_.stop();
            seen = true;
            check_(box);
            close_(box);
        });
        timer_.start();
    }
    bool seen = false;

  private:
    QTimer timer_;
    std::function<void(QMessageBox*)> check_;
    std::function<void(QMessageBox*)> close_;
};

} // namespace marbelin::test
