/*
 * Asks for a quiz file through one dialog, built and configured on the first execute and reused by
 * later ones.
 */
#include "open_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace marbelin {

void configureOpenDialog(QFileDialog& dialog) {
    dialog.setObjectName("Open");
    dialog.setWindowTitle(kOpenDialogTitle);
    // Qt's own dialog: its name filters ignore letter case, as the filter must.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a typed name that does not exist, so an accepted dialog does not prove
    // that the file can be opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kOpenDialogFilter);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix("txt");
}

QuizFileDialog::QuizFileDialog(QWidget* parent) : parent_(parent) {}

QuizFileDialog::~QuizFileDialog() = default;

bool QuizFileDialog::execute() {
    if (!dialog_) {
        dialog_ = std::make_unique<QFileDialog>(parent_);
        configureOpenDialog(*dialog_);
    }
    dialog_->selectFile(QString());
    // Cancelling returns before fileName_ is assigned, so the name from an earlier accepted call
    // stays.
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
        return false;
    fileName_ = QFile::encodeName(dialog_->selectedFiles().first()).toStdString();
    return true;
}

} // namespace marbelin
