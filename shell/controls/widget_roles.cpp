#include "controls/widget_roles.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "controls/display_bound.h"
#include "engine/errors.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <limits>

namespace marbelin {

QString toQString(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toBytes(const QString& text) {
    return text.toUtf8().toStdString();
}

const TextCodec& QuizTextCodec::current() const {
    static const std::string utf8(kUtf8);
    const std::string& wanted = source_ ? *source_ : utf8;
    if (codec_.encoding() != wanted)
        codec_ = TextCodec(wanted);
    return codec_;
}

QString QuizTextCodec::toQString(std::string_view bytes) const {
    const TextCodec& codec = current();
    if (codec.isUtf8())
        return marbelin::toQString(bytes);
    return marbelin::toQString(codec.toUtf8(bytes));
}

std::optional<std::string> QuizTextCodec::toBytes(const QString& text) const {
    const TextCodec& codec = current();
    if (codec.isUtf8())
        return marbelin::toBytes(text);
    return codec.fromUtf8(marbelin::toBytes(text));
}

std::string EditText::text() const {
    return toBytes(edit_->text());
}

namespace {

// What a control is given to show for one line: the line, or its bounded prefix and an ellipsis;
// quiz text through the quiz's codec when there is one.
QString displayText(std::string_view line, const QuizTextCodec* quiz) {
    const DisplayPart part = displayBound(line);
    QString text = quiz ? quiz->toQString(part.shown) : toQString(part.shown);
    if (part.cut)
        text += QChar(0x2026);
    return text;
}

} // namespace

void EditText::setText(std::string_view text) {
    // Only a box the user cannot type into is cut: what is typed is read back whole.
    if (edit_->isReadOnly())
        edit_->setText(displayText(text, quiz_));
    else
        edit_->setText(quiz_ ? quiz_->toQString(text) : toQString(text));
}

std::optional<std::string> EditText::quizBytes() const {
    return quiz_ ? quiz_->toBytes(edit_->text()) : text();
}

void MemoLines::clear() {
    lines_.clear();
    keptBytes_ = 0;
    cut_ = false;
    dirty_ = true;
}

void MemoLines::add(std::string_view line) {
    dirty_ = true;
    // The whole is bounded: a question of a million continuation lines shows its first few
    // thousand and an ellipsis, and the lines past those are not even copied.
    if (cut_ || lines_.size() == kDisplayLines || keptBytes_ >= kDisplayTotalBytes) {
        cut_ = true;
        return;
    }
    lines_.emplace_back(line);
    keptBytes_ += std::min(line.size(), kDisplayLineBytes) + 1;
}

void MemoLines::addAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        add(line);
}

void MemoLines::reset(std::vector<std::string> lines) {
    clear();
    addAll(lines);
    sync();
}

void MemoLines::sync() {
    if (!dirty_)
        return;
    dirty_ = false;
    // Each line is bounded too (displayText).
    QString joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += displayText(lines_[i], quiz_);
    }
    if (cut_)
        joined += lines_.empty() ? QString(QChar(0x2026)) : QString('\n') + QChar(0x2026);
    memo_->setPlainText(joined);
}

ListBoxLines::ListBoxLines(int itemHeight, QObject* parent, const QuizTextCodec* quiz)
    : QAbstractListModel(parent), itemHeight_(itemHeight), quiz_(quiz) {}

int ListBoxLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ListBoxLines::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(rows_[static_cast<std::size_t>(index.row())], quiz_);
    if (role == Qt::SizeHintRole)
        return QSize(0, itemHeight_);
    return {};
}

void ListBoxLines::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ListBoxLines::add(std::string_view line) {
    addAll({std::string(line)});
}

void ListBoxLines::addAll(const std::vector<std::string>& lines) {
    // A view counts its rows in an int: that is as many as the list box can hold.
    constexpr std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const std::size_t room = limit - rows_.size();
    const std::size_t taken = std::min(room, lines.size());
    if (taken > 0) {
        // Everything that can run out of memory happens before the view is told of new rows.
        std::vector<std::string> fresh(lines.begin(),
                                       lines.begin() + static_cast<std::ptrdiff_t>(taken));
        rows_.reserve(rows_.size() + taken);
        const int first = static_cast<int>(rows_.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(taken) - 1);
        std::move(fresh.begin(), fresh.end(), std::back_inserter(rows_));
        endInsertRows();
    }
    if (taken < lines.size())
        throw EOutOfResources::unableToInsertLine();
}

void ShowHide::setVisible(bool visible) {
    if (!visible) {
        QWidget* focus = window_->focusWidget();
        if (focus && (focus == control_ || control_->isAncestorOf(focus)))
            window_->setFocus(Qt::OtherFocusReason);
    }
    control_->setVisible(visible);
}

ComboChoice::ComboChoice(QComboBox* control, QWidget* window)
    : control_(control), shown_(control, window) {}

void ComboChoice::setChoices(const std::vector<std::string>& texts, std::size_t chosen) {
    QStringList items;
    for (const std::string& text : texts)
        items.push_back(QString::fromStdString(text));
    control_->clear();
    control_->addItems(items);
    control_->setCurrentIndex(static_cast<int>(chosen));
    // The list that drops down shows each text whole, however narrow the box.
    control_->view()->setMinimumWidth(control_->view()->sizeHintForColumn(0) + 8);
}

std::size_t ComboChoice::chosen() const {
    return control_->currentIndex() < 0 ? 0 : static_cast<std::size_t>(control_->currentIndex());
}

} // namespace marbelin
