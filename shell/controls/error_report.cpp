#include "controls/error_report.h"

#include "controls/names.h"

#include <QMessageBox>
#include <QPushButton>

namespace marbelin {

namespace {

// The text is UTF-8, whatever the locale: the program's own English, the typed Skip text (read
// from its box as UTF-8) and file names as Qt encodes them (UTF-8 on Linux). A byte that is not
// UTF-8 shows as U+FFFD. Since the text holds what was typed or chosen, it is never read as
// markup.
std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const std::string& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(icon);
    box->setWindowTitle(kApplicationTitle);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> makeErrorBox(const std::string& text) {
    return makeBox(QMessageBox::Critical, text);
}

std::unique_ptr<QMessageBox> makeNoticeBox(const std::string& text) {
    return makeBox(QMessageBox::NoIcon, text);
}

void MessageBoxReporter::showError(const std::string& text) {
    makeErrorBox(text)->exec();
}

void MessageBoxReporter::showNotice(const std::string& text) {
    makeNoticeBox(text)->exec();
}

} // namespace marbelin
