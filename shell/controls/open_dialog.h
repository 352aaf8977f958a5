#pragma once
// The open dialog "Open": Qt's own file-open dialog with the window's settings, made afresh for
// each run so that nothing of it stays on screen after it.
// Tests and the scenario driver plug in their own OpenDialog instead.
#include "engine/roles.h"

#include "engine/messages.h"

#include <QString>

#include <string>

class QFileDialog;
class QWidget;

namespace marbelin {

inline constexpr const char* kOpenDialogTitle = N_("Select a Quiz File");
// The quiz files first, and the default; then the decks of other programs the program reads,
// then anything.
inline constexpr const char* kOpenDialogFilter = N_("Text files (*.txt)");
inline constexpr const char* kOpenDialogDeckFilter =
    N_("Decks (*.kvtml *.csv *.tsv *.tab *.ods *.fods *.xlsx *.cards *.apkg *.colpkg)");
inline constexpr const char* kOpenDialogAllFilter = N_("All files (*)");

// Title, the filters (matched without regard to case, the quiz files' selected), default
// suffix "txt", and a name that need not exist.
void configureOpenDialog(QFileDialog& dialog);

class QuizFileDialog : public OpenDialog {
  public:
    explicit QuizFileDialog(QWidget* parent);
    bool execute() override;
    std::string fileName() const override { return fileName_; }

  private:
    QWidget* parent_;
    // The folder the last run ended in, where the next one opens, as the platform's dialog
    // remembers it; empty before the first run.
    QString folder_;
    std::string fileName_;
};

// A dialog that always chooses the same file: for the programs that drive the window without a
// user (the screenshot, the benchmarks).
class FixedOpenDialog : public OpenDialog {
  public:
    explicit FixedOpenDialog(std::string name) : name_(std::move(name)) {}
    bool execute() override { return true; }
    std::string fileName() const override { return name_; }

  private:
    std::string name_;
};

} // namespace marbelin
