#pragma once
// For the bench's launchers: notices the first paint of the application's windows and reports
// it on stdout, for the process that launched it to read. Owns nothing but its callback.
#include <QObject>

#include <functional>

class QEvent;

namespace marbelin::bench {

// Install on the application before the window is shown. Once the paint pass that holds the
// first paint event is over (everything drawn and flushed), it writes
//   painted <seconds on CLOCK_MONOTONIC>
// then runs afterPaint, writes
//   rss <peak resident set, VmHWM, in kB>
// and quits the application.
class FirstPaintProbe : public QObject {
  public:
    explicit FirstPaintProbe(std::function<void()> afterPaint = {})
        : afterPaint_(std::move(afterPaint)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void report();
    std::function<void()> afterPaint_;
    bool seen_ = false;
};

} // namespace marbelin::bench
