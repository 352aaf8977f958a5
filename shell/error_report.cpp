#include "error_report.h"

#include "app_setup.h"

#include <QMessageBox>
#include <QPushButton>

namespace marbelin {

namespace {

// Bytes in the locale's encoding; the text may come from a quiz file or a file name, so it is
// never read as markup.
std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const std::string& text) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(icon);
    box->setWindowTitle(kApplicationTitle);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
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
