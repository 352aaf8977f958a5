#pragma once
// The program's QApplication: an exception that reaches the event loop from any handler (Qt's
// own ones included, such as those that answer assistive technology) is reported like an error
// of the drill's, and the program goes on. Qt's event loop does not carry exceptions: one that
// left it would end the loop and destroy the window.
#include <QApplication>
#include <QPointer>

namespace marbelin {

class MainWindow;

class Application : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;

    // The window whose report shows such errors; without one (or once it is gone) they go to
    // the standard error output.
    void reportErrorsTo(MainWindow* window);

  private:
    QPointer<MainWindow> window_;
};

} // namespace marbelin
