#include "controls/error_report.h"

#include "controls/names.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace marbelin {

namespace {

// The buttons a window manager sets in a title bar beside the title (openbox's: the window's
// icon, iconify, maximize, close), each about as wide as the bar is high.
constexpr int kTitleBarButtons = 4;

// Qt widens a box for its title by a fixed 50 pixels, less than the window manager's buttons
// take: a box of a short text ("Není co uznat!") then shows its title cut to "M…". The box is
// made as wide as its title in the title bar's bold font with the buttons' room beside it,
// through the button row, which spans the box: Qt sizes the box afresh as it shows it, from its
// layout, and so keeps a minimum width only of what is inside.
void fitTitle(QMessageBox& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>("qt_msgbox_buttonbox");
    if (!buttons || !box.layout())
        return;
    const int needed = titleBarWidth(box.windowTitle());
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(needed - margins.left() - margins.right());
}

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
    fitTitle(*box);
    return box;
}

} // namespace

QFont titleBarFont() {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return font;
}

int titleBarWidth(const QString& title) {
    const QFontMetrics metrics(titleBarFont());
    // A title bar's button is about the bar's height: the font's, with a few pixels around it.
    const int button = metrics.height() + 8;
    // And half a button of margin at either end.
    return metrics.horizontalAdvance(title) + (kTitleBarButtons + 1) * button;
}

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
