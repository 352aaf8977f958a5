#pragma once
// The window's controls in the roles the drill uses (roles.h): adapters over the real widgets,
// plus the two slots through which the open dialog and the notice dialog can be replaced.
// Text of the quiz (questions, answers, the rows of List Wrong, the typed answer) crosses
// between the drill's bytes and Qt's strings in the quiz's encoding; every other text (the
// score, the question number, Skip) is UTF-8. The adapters own no widget; the window does.
#include "controls/display_bound.h"
#include "controls/error_report.h"
#include "engine/roles.h"
#include "engine/text_encoding.h"

#include <QAbstractListModel>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace marbelin {

// Text that is not the quiz's, as UTF-8 bytes.
QString toQString(std::string_view bytes);
std::string toBytes(const QString& text);

// The quiz's encoding as the controls meet it. Follows the encoding the drill decided when it
// loaded the quiz, and opens a converter for it when it changes. UTF-8 text takes the same path
// as all other text.
class QuizTextCodec {
  public:
    // encoding names where the drill holds it (Drill::quizEncoding()); nullptr means UTF-8.
    void follow(const std::string* encoding) { source_ = encoding; }
    // Quiz bytes as shown: a byte the encoding does not define shows as U+FFFD.
    QString toQString(std::string_view bytes) const;
    // Typed text as quiz bytes; nothing when a character has no place in the quiz's encoding.
    std::optional<std::string> toBytes(const QString& text) const;

  private:
    const TextCodec& current() const;

    const std::string* source_ = nullptr;
    mutable TextCodec codec_;
};

// An edit box. With a quiz codec it shows quiz bytes and gives what was typed as quiz bytes
// (quizBytes); text() is always what it holds as UTF-8.
class EditText : public TextBox {
  public:
    explicit EditText(QLineEdit* edit, const QuizTextCodec* quiz = nullptr)
        : edit_(edit), quiz_(quiz) {}
    std::string text() const override;
    void setText(std::string_view text) override;
    std::optional<std::string> quizBytes() const override;

  private:
    QLineEdit* edit_;
    const QuizTextCodec* quiz_;
};

// A text that no one sees: the hidden scan-position display.
class PlainText : public TextBox {
  public:
    std::string text() const override { return text_; }
    void setText(std::string_view text) override { text_.assign(text); }

  private:
    std::string text_;
};

// The memo. Keeps the lines as the drill added them, as far as the memo shows them (at most
// kDisplayLines lines and kDisplayTotalBytes in all; a line past those only marks the memo as
// cut, shown as an ellipsis), and hands them to the widget in one go when sync() is called, so
// that a long question is not laid out line by line. Its lines are quiz text, shown through the
// quiz codec when one is given (UTF-8 otherwise). count() and at() are the lines kept.
class MemoLines : public LineList {
  public:
    explicit MemoLines(QPlainTextEdit* memo, const QuizTextCodec* quiz = nullptr)
        : memo_(memo), quiz_(quiz) {}
    void clear() override;
    void add(std::string_view line) override;
    void addAll(const std::vector<std::string>& lines) override;
    std::size_t count() const override { return lines_.size(); }
    std::string at(std::size_t index) const override { return lines_.at(index); }
    // Starts with these lines, shown at once.
    void reset(std::vector<std::string> lines);
    void sync();

  private:
    QPlainTextEdit* memo_;
    const QuizTextCodec* quiz_;
    std::vector<std::string> lines_;
    std::size_t keptBytes_ = 0; // as the memo counts them: each line bounded, its break counted
    bool cut_ = false;          // whether lines were added past the bound
    bool dirty_ = false;
};

// The rows of a list box, as the model of a list view. Adding many rows at once is one
// insertion, so a list of 100,000 rows fills in a few milliseconds. Rows are quiz text, shown
// through the quiz codec when one is given (UTF-8 otherwise), each as the view asks for it.
class ListBoxLines : public QAbstractListModel, public LineList {
  public:
    ListBoxLines(int itemHeight, QObject* parent, const QuizTextCodec* quiz = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clear() override;
    void add(std::string_view line) override;
    void addAll(const std::vector<std::string>& lines) override;
    std::size_t count() const override { return rows_.size(); }
    std::string at(std::size_t index) const override { return rows_.at(index); }

  private:
    int itemHeight_;
    const QuizTextCodec* quiz_;
    std::vector<std::string> rows_;
};

// Showing and hiding a control. Should the control that has the focus (or one inside it) be
// hidden, the window itself takes the focus, instead of Qt's move to the next control.
class ShowHide : public Showable {
  public:
    ShowHide(QWidget* control, QWidget* window) : control_(control), window_(window) {}
    void setVisible(bool visible) override;

  private:
    QWidget* control_;
    QWidget* window_;
};

// The direction choice as a combo box, shown and hidden as ShowHide does. Its texts are UTF-8.
class ComboChoice : public Choice {
  public:
    ComboChoice(QComboBox* control, QWidget* window);
    void setVisible(bool visible) override { shown_.setVisible(visible); }
    void setChoices(const std::vector<std::string>& texts, std::size_t chosen) override;
    std::size_t chosen() const override;

  private:
    QComboBox* control_;
    ShowHide shown_;
};

// The open dialog as the drill holds it; forwards to whichever dialog is plugged in.
class OpenDialogSlot : public OpenDialog {
  public:
    explicit OpenDialogSlot(OpenDialog* target) : target_(target) {}
    void plug(OpenDialog* target) { target_ = target; }
    bool execute() override { return target_->execute(); }
    std::string fileName() const override { return target_->fileName(); }

  private:
    OpenDialog* target_;
};

// The notice dialog as the drill holds it, and the window's error report: both go to the
// reporter plugged in, bounded (reportBound) on the way, so that whichever reporter it is gets
// a text it can show at once.
class ReporterSlot : public Notice {
  public:
    explicit ReporterSlot(Reporter* target) : target_(target) {}
    void plug(Reporter* target) { target_ = target; }
    void showMessage(std::string_view text) override { target_->showNotice(reportBound(text)); }
    void showError(std::string_view text) { target_->showError(reportBound(text)); }

  private:
    Reporter* target_;
};

} // namespace marbelin
