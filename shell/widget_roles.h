#pragma once
// The window's controls in the roles the drill uses (roles.h): adapters over the real widgets,
// plus the two slots through which the open dialog and the notice dialog can be replaced.
// Text crosses between the drill's bytes and Qt's strings in the locale's encoding.
// The adapters own no widget; the window does.
#include "error_report.h"
#include "roles.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace marbelin {

QString toQString(std::string_view bytes);
std::string toBytes(const QString& text);

class EditText : public TextBox {
  public:
    explicit EditText(QLineEdit* edit) : edit_(edit) {}
    std::string text() const override;
    void setText(std::string_view text) override;

  private:
    QLineEdit* edit_;
};

// A text that no one sees: the hidden scan-position display.
class PlainText : public TextBox {
  public:
    std::string text() const override { return text_; }
    void setText(std::string_view text) override { text_.assign(text); }

  private:
    std::string text_;
};

// The memo. Keeps the lines as the drill added them and hands them to the widget in one go
// when sync() is called, so that a long question is not laid out line by line.
class MemoLines : public LineList {
  public:
    explicit MemoLines(QPlainTextEdit* memo) : memo_(memo) {}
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
    std::vector<std::string> lines_;
    bool dirty_ = false;
};

// The rows of a list box, as the model of a list view. Adding many rows at once is one
// insertion, so a list of 100,000 rows fills in a few milliseconds.
class ListBoxLines : public QAbstractListModel, public LineList {
  public:
    ListBoxLines(int itemHeight, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clear() override;
    void add(std::string_view line) override;
    void addAll(const std::vector<std::string>& lines) override;
    std::size_t count() const override { return rows_.size(); }
    std::string at(std::size_t index) const override { return rows_.at(index); }

  private:
    int itemHeight_;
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
// reporter plugged in.
class ReporterSlot : public Notice {
  public:
    explicit ReporterSlot(Reporter* target) : target_(target) {}
    void plug(Reporter* target) { target_ = target; }
    void showMessage(std::string_view text) override { target_->showNotice(std::string(text)); }
    void showError(const std::string& text) { target_->showError(text); }

  private:
    Reporter* target_;
};

} // namespace marbelin
