// What the widgets are handed when a line is far longer than a quiz has: a bounded prefix and an
// ellipsis, while the drill reads back every byte it stored, and every byte the user typed.
// (The scenario driver never paints, so the list box's rows are checked here, at its model.)
#include "display_bound.h"
#include "widget_roles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <limits>
#include <string>
#include <vector>

namespace marbelin {
namespace {

const QChar kEllipsis(0x2026);

// A short account of a long text, for failure messages.
std::string describe(const QString& text) {
    return std::to_string(text.size()) + " characters ending in " + text.right(8).toStdString();
}

// Over the bound, in characters of two bytes: the cut must fall between two of them.
std::string hugeLine() {
    std::string line;
    for (std::size_t i = 0; i < kDisplayLineBytes; ++i)
        line += "\xC3\xA9";
    return line;
}

QString expectedShown() {
    return QString(static_cast<qsizetype>(kDisplayLineBytes / 2), QChar(0xE9)) + kEllipsis;
}

TEST(DisplayRoles, ADisplayBoxShowsABoundedPrefixAnEditableBoxEverything) {
    const std::string line = hugeLine();
    QLineEdit shown, typed;
    shown.setReadOnly(true);
    shown.setMaxLength(std::numeric_limits<int>::max());
    typed.setMaxLength(std::numeric_limits<int>::max());
    EditText ansBox(&shown), ans(&typed);
    ansBox.setText(line);
    ans.setText(line);
    EXPECT_TRUE(shown.text() == expectedShown()) << describe(shown.text());
    EXPECT_TRUE(ans.text() == line) << "what is typed is compared whole";
    ansBox.setText("Paris");
    EXPECT_EQ(shown.text(), "Paris");
}

TEST(DisplayRoles, TheMemoShowsBoundedLinesAndKeepsThemWhole) {
    const std::string line = hugeLine();
    QPlainTextEdit memo;
    MemoLines lines(&memo);
    lines.reset({line, "second"});
    EXPECT_TRUE(memo.toPlainText() == expectedShown() + "\nsecond") << describe(memo.toPlainText());
    EXPECT_TRUE(lines.at(0) == line);

    // A question of a million lines shows its first few thousand, then an ellipsis.
    lines.clear();
    lines.addAll(std::vector<std::string>(1'000'000, "x"));
    lines.sync();
    EXPECT_EQ(lines.count(), 1'000'000u);
    EXPECT_EQ(static_cast<std::size_t>(memo.blockCount()), kDisplayLines + 1);
    EXPECT_TRUE(memo.document()->lastBlock().text() == QString(kEllipsis));

    // So does one whose lines together pass the bound on bytes.
    lines.clear();
    lines.addAll(std::vector<std::string>(200, std::string(kDisplayLineBytes, 'y')));
    lines.sync();
    const std::size_t whole = kDisplayTotalBytes / (kDisplayLineBytes + 1) + 1;
    EXPECT_EQ(static_cast<std::size_t>(memo.blockCount()), whole + 1);
    EXPECT_TRUE(memo.document()->lastBlock().text() == QString(kEllipsis));
}

TEST(DisplayRoles, AListRowShowsABoundedPrefixAndKeepsTheRowWhole) {
    const std::string row = "#1 " + hugeLine();
    ListBoxLines rows(20, nullptr);
    rows.add(row);
    const QString shown = rows.data(rows.index(0), Qt::DisplayRole).toString();
    // "#1 " takes three bytes of the bound, so the cut falls after the first byte of a
    // character and backs up over it.
    EXPECT_TRUE(shown ==
                "#1 " + QString(static_cast<qsizetype>((kDisplayLineBytes - 4) / 2), QChar(0xE9)) +
                    kEllipsis)
        << describe(shown);
    EXPECT_TRUE(rows.at(0) == row);
}

} // namespace
} // namespace marbelin

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
