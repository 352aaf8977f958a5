#pragma once
// The two ways the program speaks to the user outside its window: the error box, which shows
// an error that ended a handler, and the notice dialog (ShowMessage). Both go through
// Reporter so that the scenario driver and tests can watch them instead of answering boxes.
#include <memory>
#include <string>

class QFont;
class QMessageBox;
class QString;

namespace marbelin {

class Reporter {
  public:
    virtual ~Reporter() = default;
    // Shows an error; text is UTF-8 and already in its final form (see errorBoxText), and the
    // window hands it bounded (see reportBound).
    virtual void showError(const std::string& text) = 0;
    virtual void showNotice(const std::string& text) = 0;
};

// The font a window manager's title bar is taken to write in (Qt's title-bar font, bold), and the
// width a title bar needs for title: the title whole, and the room of the window manager's
// buttons beside it. Every box is at least that wide.
QFont titleBarFont();
int titleBarWidth(const QString& title);

// The error box: stop icon, caption "Marbelin", one OK button, text shown as plain text.
std::unique_ptr<QMessageBox> makeErrorBox(const std::string& text);
// The notice dialog: caption "Marbelin", no icon, one OK button that Enter and Esc press.
std::unique_ptr<QMessageBox> makeNoticeBox(const std::string& text);

// Reports through real modal boxes, centred on the screen; each call returns once the user
// has closed the box.
class MessageBoxReporter : public Reporter {
  public:
    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
};

} // namespace marbelin
