// What the widgets are handed when a line is far longer than a quiz has: a bounded prefix and an
// ellipsis, while the drill reads back every byte it stored, and every byte the user typed.
// (The scenario driver never paints, so the list box's rows are checked here, at its model.)
#include "charmaps.h"
#include "controls/display_bound.h"
#include "controls/widget_roles.h"
#include "engine/text_encoding.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <limits>
#include <random>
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
    // Only those lines are kept: the rest are not copied.
    lines.clear();
    lines.addAll(std::vector<std::string>(1'000'000, "x"));
    lines.sync();
    EXPECT_EQ(lines.count(), kDisplayLines);
    EXPECT_EQ(static_cast<std::size_t>(memo.blockCount()), kDisplayLines + 1);
    EXPECT_TRUE(memo.document()->lastBlock().text() == QString(kEllipsis));

    // So does one whose lines together pass the bound on bytes.
    lines.clear();
    lines.addAll(std::vector<std::string>(200, std::string(kDisplayLineBytes, 'y')));
    lines.sync();
    const std::size_t whole = kDisplayTotalBytes / (kDisplayLineBytes + 1) + 1;
    EXPECT_EQ(static_cast<std::size_t>(memo.blockCount()), whole + 1);
    EXPECT_EQ(lines.count(), whole);
    EXPECT_TRUE(memo.document()->lastBlock().text() == QString(kEllipsis));

    // Cleared, it starts afresh: a short question after a long one is shown whole.
    lines.clear();
    lines.add("short");
    lines.sync();
    EXPECT_EQ(memo.toPlainText(), "short");
}

// The stored answer, as the answer box shows it, typed exactly into the answer box: the bytes
// the comparison gets are the stored ones, in every set the encoding rule can pick (those of
// glibc's charmaps that it takes from a locale, and Windows-1252); undefined bytes excepted.
TEST(DisplayRoles, WhatTheAnswerBoxShowsTypedBackIsTheStoredAnswerInEveryCharmap) {
    std::vector<std::string> sets{kWindows1252};
    for (const std::string& name : test::charmapSetNames())
        if (decideQuizEncoding("caf\xE9", name) == name)
            sets.push_back(name);
    ASSERT_GE(sets.size(), 30u);
    std::mt19937 random(19);
    for (const std::string& set : sets) {
        SCOPED_TRACE(set);
        QuizTextCodec codec;
        codec.follow(&set);
        QLineEdit shownBox, typedBox;
        shownBox.setReadOnly(true);
        EditText ansBox(&shownBox, &codec), ans(&typedBox, &codec);
        const TextCodec bytes(set);
        std::string defined;
        for (unsigned byte = 1; byte < 256; ++byte)
            if (bytes.definesByte(static_cast<unsigned char>(byte)) && byte != '\n' && byte != '\r')
                defined += static_cast<char>(byte);
        std::uniform_int_distribution<std::size_t> pick(0, defined.size() - 1), length(1, 10);
        for (int i = 0; i < 300; ++i) {
            std::string stored;
            for (std::size_t n = length(random); n > 0; --n)
                stored += defined[pick(random)];
            ansBox.setText(stored);
            typedBox.setText(shownBox.text());
            ASSERT_EQ(ans.quizBytes(), stored) << testing::PrintToString(stored);
        }
    }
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
