// Delimited text that tries to hurt: an open quote running to the end of 100 MB, a field of
// 100 MB, every byte value, a million rows. Each ends in a clear error or a bounded read.
#include "decks/delimited_reader.h"
#include "recording_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>

using namespace marbelin::decks;
using marbelin::decks::test::Recorded;
using marbelin::decks::test::RecordingSink;

namespace {

constexpr std::size_t kHundredMegabytes = 100 * 1024 * 1024;

std::size_t heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Records the entries, and how much more heap was in use at any entry than when it was made.
class MeasuringSink : public RecordingSink {
  public:
    MeasuringSink() : baseline_(heapInUse()) {}
    void entry(const DeckEntry& e) override {
        const std::size_t now = heapInUse();
        if (now > baseline_)
            grown = std::max(grown, now - baseline_);
        longest = std::max({longest, e.question.size(), e.answer.size()});
        RecordingSink::entry(e);
    }
    std::size_t grown = 0;
    std::size_t longest = 0;

  private:
    std::size_t baseline_;
};

// Appends unit repeated to about size bytes (whole units), by doubling what it appended: a
// loop of small appends would take longer than the reading it prepares.
std::size_t appendRepeated(std::string& to, std::string_view unit, std::size_t size) {
    const std::size_t units = size / unit.size();
    to.reserve(to.size() + units * unit.size() + 64);
    const std::size_t start = to.size();
    to += unit;
    while (to.size() - start < units * unit.size()) {
        const std::size_t have = to.size() - start;
        to.append(to, start, std::min(have, units * unit.size() - have));
    }
    return units;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

TEST(DelimitedHostile, QuoteOpenToTheEndOf100Megabytes) {
    std::string bytes = "question,answer\nq1,a1\nq2,\"";
    appendRepeated(bytes, "more text, and more\n", kHundredMegabytes);
    const auto start = std::chrono::steady_clock::now();
    RecordingSink sink;
    try {
        readDelimited(bytes, {}, sink);
        FAIL() << "no error";
    } catch (const DeckFormatError& e) {
        EXPECT_EQ(e.line(), 3u);
        EXPECT_STREQ(e.what(), "a quoted field is never closed");
    }
    std::printf("open quote in %zu MB: %.0f ms\n", bytes.size() >> 20, millisecondsSince(start));
    // The rows before it were handed on; the caller drops them with the error.
    EXPECT_EQ(sink.entries, (std::vector<Recorded>{{"q1", "a1", 2}}));
}

struct HugeField {
    const char* name;
    std::string unit; // repeated to 100 MB as the answer
    bool quoted;
    std::size_t unitLines; // line breaks in one unit
};

class DelimitedHugeField : public ::testing::TestWithParam<HugeField> {};

// Only kLongestField bytes are collected; the heap does not grow with the field; the row after
// it is read on its own line.
TEST_P(DelimitedHugeField, IsBoundedAndMarkedTooLong) {
    const HugeField& c = GetParam();
    std::string bytes = c.quoted ? "q,\"" : "q,";
    const std::size_t units = appendRepeated(bytes, c.unit, kHundredMegabytes);
    bytes += c.quoted ? "\"\nnext,row\n" : "\nnext,row\n";

    const auto start = std::chrono::steady_clock::now();
    MeasuringSink sink;
    readDelimited(bytes, {}, sink);
    std::printf("%s field of %zu MB: %.0f ms\n", c.name, bytes.size() >> 20,
                millisecondsSince(start));
    ASSERT_EQ(sink.entries.size(), 2u);
    EXPECT_TRUE(sink.entries[0].tooLong);
    EXPECT_EQ(sink.entries[0].answer.size(), kLongestField);
    EXPECT_EQ(sink.entries[0].question, "q");
    EXPECT_EQ(sink.entries[1], (Recorded{"next", "row", 2 + units * c.unitLines}));
    EXPECT_LE(sink.longest, kLongestField);
    EXPECT_LT(sink.grown, 4 * kLongestField) << "the heap grew with the field";
}

const HugeField kHugeFields[] = {
    {"unquoted", "abcdefgh", false, 0},
    {"quoted", "abc, def", true, 0},
    {"quoted_with_CR_LF", "ab\r\n", true, 1},
    {"quoted_with_doubled_quotes", "abcdefgh\"\"", true, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, DelimitedHugeField, ::testing::ValuesIn(kHugeFields),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte value that is not a quote, separator or line break reaches the sink as it was,
// whether UTF-8 or not.
TEST(DelimitedHostile, EveryByteValuePassesThrough) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (c == '"' || c == ',' || c == '\r' || c == '\n')
            continue;
        std::string field(1, c);
        field += "x";
        for (bool utf8 : {true, false}) {
            RecordingSink sink;
            readDelimited("q," + field + "\n", DelimitedOptions{',', utf8}, sink);
            ASSERT_EQ(sink.entries.size(), 1u) << b;
            EXPECT_EQ(sink.entries[0].answer, field) << b;
        }
    }
}

TEST(DelimitedHostile, AMillionRows) {
    constexpr std::size_t kRows = 1'000'000;
    std::string bytes;
    bytes.reserve(kRows * 28);
    for (std::size_t i = 0; i < kRows; ++i)
        bytes += "question" + std::to_string(i) + ",answer" + std::to_string(i) + "\n";

    // Counts instead of copying, as a sink building the drill's own lines would.
    struct CountingSink : EntrySink {
        void entry(const DeckEntry& e) override {
            ++count;
            sizes += e.question.size() + e.answer.size();
            lastLine = e.line;
            last = e.answer;
        }
        std::size_t count = 0, sizes = 0, lastLine = 0;
        std::string_view last;
    } sink;
    // What only finding every line break costs, for comparison.
    auto start = std::chrono::steady_clock::now();
    std::size_t breaks = 0;
    for (const char* p = bytes.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + bytes.size() - p))); ++p)
        ++breaks;
    const double memchrTime = millisecondsSince(start);
    EXPECT_EQ(breaks, kRows);

    start = std::chrono::steady_clock::now();
    readDelimited(bytes, {}, sink);
    std::printf("%zu rows, %.1f MB: %.0f ms (finding the line breaks alone: %.0f ms)\n", kRows,
                bytes.size() / 1048576.0, millisecondsSince(start), memchrTime);
    EXPECT_EQ(sink.count, kRows);
    EXPECT_EQ(sink.lastLine, kRows);
    EXPECT_EQ(sink.last, "answer999999");
    EXPECT_EQ(sink.sizes, bytes.size() - 2 * kRows);
}

} // namespace
