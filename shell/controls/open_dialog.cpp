#include "controls/open_dialog.h"

#include "controls/texts.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace marbelin {

void configureOpenDialog(QFileDialog& dialog) {
    dialog.setObjectName("Open");
    dialog.setWindowTitle(trText(kOpenDialogTitle));
    // Qt's own dialog: its name filters ignore letter case, as the filter must.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {trText(kOpenDialogFilter), trText(kOpenDialogDeckFilter), trText(kOpenDialogAllFilter)});
    dialog.selectNameFilter(trText(kOpenDialogFilter));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix("txt");
}

QuizFileDialog::QuizFileDialog(QWidget* parent) : parent_(parent) {}

bool QuizFileDialog::execute() {
    // A dialog of its own for each run, destroyed before the choice is acted on. The file-name
    // field's completion list is a window of its own, and Enter pressed while it is up closes
    // the dialog without closing the list: it stays on screen and takes the next key and click.
    // Destroying the dialog takes the list with it, and with it the folder model that could
    // bring the list up again once its folder is read.
    QFileDialog dialog(parent_);
    configureOpenDialog(dialog);
    if (!folder_.isEmpty())
        dialog.setDirectory(folder_);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    folder_ = dialog.directory().absolutePath();
    if (chosen)
        fileName_ = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return chosen;
}

} // namespace marbelin
