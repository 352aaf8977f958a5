// The quiz's encoding: the UTF-8 check, which character sets count as 8-bit, the decision made
// at load, and the conversions for the window (glibc's iconv behind them).
#include "engine/text_encoding.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <random>
#include <string>

namespace marbelin {
namespace {

using namespace std::string_literals;

using test::FakeWindow;
const std::size_t none = std::string::npos;

TEST(FirstInvalidUtf8, FindsTheFirstByteOutsideACharacter) {
    struct Case {
        std::string text;
        std::size_t expected;
    };
    const std::string run(37, 'a'); // longer than the ASCII fast path's steps
    const Case cases[] = {
        {"", none},
        {"plain ASCII", none},
        {run, none},
        {"caf\xC3\xA9", none},
        {"\xE2\x82\xAC 5", none},              // the euro sign
        {"\xF0\x9F\x98\x80", none},            // four bytes, U+1F600
        {"\xE0\xA0\x80\xEF\xBF\xBF", none},    // the lowest and highest three-byte forms
        {"\xF4\x8F\xBF\xBF", none},            // U+10FFFF
        {run + "\xC3\xA9" + run + "\xE9", 76}, // after a character amid long runs
        {run + "\xE9" + run, 37},
        {std::string(16, 'b') + "\x80", 16}, // right after a full step
        {std::string(15, 'b') + "\x80" + run, 15},
        {"caf\xE9", 3}, // Latin-1
        {"ab\xC3", 2},  // cut short at the end
        {"ab\xE2\x82", 2},
        {"\xC3(", 0}, // a lead byte without its continuation
        {"\xE2\x28\xA1", 0},
        {"ok\x80", 2},   // a continuation byte alone
        {"\xC0\xAF", 0}, // overlong
        {"\xC1\xBF", 0},
        {"\xE0\x9F\xBF", 0},
        {"\xF0\x8F\xBF\xBF", 0},
        {"\xED\xA0\x80", 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0}, // above U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"x\xFF", 1},
        {std::string("a\0b", 3), none}, // NUL is ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstInvalidUtf8(c.text), c.expected) << testing::PrintToString(c.text);
        EXPECT_EQ(isValidUtf8(c.text), c.expected == none);
    }
}

// The ASCII fast path steps over several bytes at once: a byte outside ASCII is found at every
// place within and across its steps, whatever its value and whatever follows it.
TEST(FirstInvalidUtf8, FindsAByteOutsideAsciiAtEveryOffset) {
    for (std::size_t at = 0; at < 40; ++at) {
        for (unsigned value = 0x80; value <= 0xFF; ++value) {
            for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{23}}) {
                const std::string text =
                    std::string(at, 'a') + static_cast<char>(value) + std::string(after, 'b');
                ASSERT_EQ(firstInvalidUtf8(text), at) << testing::PrintToString(text);
            }
        }
        const std::string valid = std::string(at, 'a') + "\xC3\xA9" + std::string(at, 'b');
        EXPECT_EQ(firstInvalidUtf8(valid), none) << testing::PrintToString(valid);
        EXPECT_EQ(firstInvalidUtf8(valid + "\xE9"), valid.size());
    }
}

// Where glibc's own UTF-8 decoder stops on the text, or npos.
std::size_t whereIconvStops(const std::string& text) {
    iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::string out(text.size() * 4 + 4, '\0');
    char* outCursor = out.data();
    std::size_t outLeft = out.size();
    const bool failed = iconv(cd, &in, &inLeft, &outCursor, &outLeft) == static_cast<size_t>(-1);
    iconv_close(cd);
    return failed ? text.size() - inLeft : none;
}

TEST(FirstInvalidUtf8, AgreesWithTheCLibraryOnRandomText) {
    std::mt19937 random(12345);
    // Mostly ASCII with lead and continuation bytes mixed in, so that valid characters, broken
    // ones and runs long enough for the fast path all occur.
    const unsigned char pool[] = {'a',  'b',  ':',  ' ',  0x80, 0x8F, 0x9F, 0xA0, 0xBF, 0xC2, 0xC3,
                                  0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xC0, 0xFF};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 48);
        for (int i = 0; i < length; ++i) {
            if (random() % 3 == 0)
                text += static_cast<char>(pool[random() % sizeof pool]);
            else
                text += static_cast<char>('a' + random() % 26);
        }
        ASSERT_EQ(firstInvalidUtf8(text), whereIconvStops(text)) << testing::PrintToString(text);
    }
}

TEST(EightBitCharset, TellsSingleByteSetsFromTheRest) {
    struct Case {
        const char* charset;
        bool eightBit;
    };
    const Case cases[] = {
        {"ISO-8859-1", true},       {"ISO-8859-2", true},      {"ISO-8859-15", true},
        {"CP1251", true},           {"KOI8-R", true},          {"WINDOWS-1252", true},
        {"UTF-8", false},           {"ANSI_X3.4-1968", false}, // ASCII: the C locale's set
        {"EUC-JP", false},          {"GB18030", false},        {"UTF-16", false},
        {"no-such-charset", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isEightBitCharset(c.charset), c.eightBit) << c.charset;
}

TEST(QuizEncodingDecision, UsesUtf8ThenTheLocalesEightBitSetThenWindows1252) {
    struct Case {
        std::string text;
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"", "ISO-8859-2", "UTF-8"},
        {"Paris:Capital of France?", "ISO-8859-2", "UTF-8"},
        {"caf\xC3\xA9:coffee", "ISO-8859-2", "UTF-8"},
        {"caf\xE9:coffee", "ISO-8859-2", "ISO-8859-2"},
        {"caf\xE9:coffee", "CP1251", "CP1251"},
        {"caf\xE9:coffee", "UTF-8", "WINDOWS-1252"},
        {"caf\xE9:coffee", "ANSI_X3.4-1968", "WINDOWS-1252"},
        {"caf\xE9:coffee", "EUC-JP", "WINDOWS-1252"},
        {"caf\xE9:coffee", "no-such-charset", "WINDOWS-1252"},
        // One stray byte in a file of UTF-8 decides for the whole file.
        {"cr\xC3\xA8me:cream\ncaf\xE9:coffee\n", "UTF-8", "WINDOWS-1252"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decideQuizEncoding(c.text, c.locale), c.expected)
            << testing::PrintToString(c.text) << " in " << c.locale;
    EXPECT_EQ(encodingDisplayName("WINDOWS-1252"), "Windows-1252");
    EXPECT_EQ(encodingDisplayName("UTF-8"), "UTF-8");
    EXPECT_EQ(encodingDisplayName("ISO-8859-2"), "ISO-8859-2");
}

TEST(TextCodec, ShowsQuizBytesAsUtf8) {
    struct Case {
        const char* encoding;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"WINDOWS-1252", "caf\xE9", "caf\xC3\xA9"},
        {"WINDOWS-1252", "\x80 5", "\xE2\x82\xAC 5"}, // the euro sign
        {"WINDOWS-1252",
         "a\x81"
         "b\x8D\x8F\x90\x9D", // undefined bytes
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"ISO-8859-1", "Z\xFCrich \x80", "Z\xC3\xBCrich \xC2\x80"}, // 0x80 is a control here
        {"ISO-8859-2", "\xB1\xEA", "\xC4\x85\xC4\x99"},             // ą ę
        {"CP1251", "\xC4\xE0", "\xD0\x94\xD0\xB0"},                 // Да
        {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"UTF-8", "caf\xE9!", "caf\xEF\xBF\xBD!"},
        {"WINDOWS-1252", "", ""},
    };
    for (const Case& c : cases) {
        TextCodec codec(c.encoding);
        EXPECT_EQ(codec.toUtf8(c.bytes), c.utf8) << c.encoding << " " << c.bytes;
    }
    // A long text, as a memo of many lines gets it in one go.
    TextCodec codec("WINDOWS-1252");
    std::string bytes, utf8;
    for (int i = 0; i < 50000; ++i) {
        bytes += "\xE9\x81";
        utf8 += "\xC3\xA9\xEF\xBF\xBD";
    }
    EXPECT_EQ(codec.toUtf8(bytes), utf8);
}

TEST(TextCodec, TurnsTypedTextIntoQuizBytesStrictly) {
    struct Case {
        const char* encoding;
        std::string utf8;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"WINDOWS-1252", "caf\xC3\xA9", "caf\xE9"},
        {"WINDOWS-1252", "\xE2\x82\xAC", "\x80"},
        {"WINDOWS-1252", "", ""},
        {"WINDOWS-1252", "\xCE\xB1", std::nullopt}, // α: never "?"
        {"WINDOWS-1252", "caf\xCE\xB1", std::nullopt},
        {"WINDOWS-1252", "\xEF\xBF\xBD", std::nullopt}, // U+FFFD itself
        {"WINDOWS-1252",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         std::nullopt},                            // Łódź: never "Lodz"
        {"WINDOWS-1252", "caf\xC3", std::nullopt}, // not UTF-8
        {"ISO-8859-2",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xA3\xF3"
         "d\xBC"},
        {"ISO-8859-2", "\xE2\x82\xAC", std::nullopt}, // no euro sign in Latin-2
        {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"UTF-8", "caf\xE9", std::nullopt},
    };
    for (const Case& c : cases) {
        TextCodec codec(c.encoding);
        EXPECT_EQ(codec.fromUtf8(c.utf8), c.bytes) << c.encoding << " " << c.utf8;
    }
}

TEST(TextCodec, KnowsWhichBytesItsEncodingDefines) {
    TextCodec windows("WINDOWS-1252");
    std::string undefined;
    for (unsigned byte = 0; byte < 256; ++byte)
        if (!windows.definesByte(static_cast<unsigned char>(byte)))
            undefined += static_cast<char>(byte);
    EXPECT_EQ(undefined, "\x81\x8D\x8F\x90\x9D");
    TextCodec latin1("ISO-8859-1");
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_TRUE(latin1.definesByte(static_cast<unsigned char>(byte))) << byte;
    EXPECT_THROW(TextCodec("no-such-charset"), std::invalid_argument);
    // Moved from, a codec is UTF-8.
    TextCodec moved(std::move(windows));
    EXPECT_EQ(moved.encoding(), "WINDOWS-1252");
    EXPECT_EQ(moved.toUtf8("\xE9"), "\xC3\xA9");
    EXPECT_TRUE(windows.isUtf8()); // NOLINT(bugprone-use-after-move)
}

// The drill decides once, at load, from the bytes before the first NUL. The engine's tests
// never set the locale, so the C library's is ASCII and anything not UTF-8 is Windows-1252.
TEST(QuizEncodingDecision, IsMadeWhenTheDrillLoads) {
    struct Case {
        std::string file;
        const char* expected;
    };
    const Case cases[] = {
        {"", "UTF-8"},
        {"Paris:Capital of France?\n", "UTF-8"},
        {"caf\xC3\xA9:coffee?\n", "UTF-8"},
        {"caf\xE9:coffee?\n", "WINDOWS-1252"},
        {std::string("Paris:France?\n\0caf\xE9\n", 20), "UTF-8"}, // unread after the NUL
        {std::string("Paris:France?\ncaf\xE9 \0\n", 21), "WINDOWS-1252"},
        // A NUL that cuts the last character short leaves a file of UTF-8 when the text
        // before it holds a whole character of several bytes.
        {"caf\xC3\xA9:coffee\nx\xE2\x82\0\xAC:euro\n"s, "UTF-8"},
        {"caf\xC3\xA9:coffee\nx\xF0\x9F\x98\0"s, "UTF-8"},
        {"\xE2\x82\xAC:euro\nx\xC3\0"s, "UTF-8"},
        {"Paris:Capital of France?\nCaf\xC3\xA9 in French?:caf\xE9\0"s, "UTF-8"},
        // Without one, the cut bytes are 8-bit letters: 0xE9 begins a character of three bytes
        // in UTF-8, and is "é" in Windows-1252.
        {"Paris:Capital of France?\nCafe in French?:caf\xE9\0"s, "WINDOWS-1252"},
        {std::string("Paris:France?\ncaf\xE9\0\n", 20), "WINDOWS-1252"},
        {"x\xE2\x82\0\xAC:euro\n"s, "WINDOWS-1252"},
        {"x\xF0\x9F\x98\0"s, "WINDOWS-1252"},
        {"x\xC3\0"s, "WINDOWS-1252"},
        {"\xC3\0"s, "WINDOWS-1252"},
        // Not cut by a NUL: the same bytes at the end of the file are a stray byte.
        {"caf\xC3\xA9:coffee\nx\xE2\x82", "WINDOWS-1252"},
        // What the NUL cut was no character anyway, or a stray byte came before.
        {"x\xE2\x41\0"s, "WINDOWS-1252"},
        {"x\xE0\x80\0"s, "WINDOWS-1252"}, // overlong however it goes on
        {"x\xFF\0"s, "WINDOWS-1252"},
        {"caf\xE9\nx\xE2\x82\0"s, "WINDOWS-1252"},
        {"x\xE2\x82\n\0"s, "WINDOWS-1252"}, // the line break ends the line first
    };
    for (const Case& c : cases) {
        FakeWindow w;
        EXPECT_EQ(w.drill.quizEncoding(), "UTF-8");
        w.open(c.file);
        EXPECT_EQ(w.drill.quizEncoding(), c.expected) << testing::PrintToString(c.file);
    }
    // A load that fails leaves UTF-8.
    FakeWindow w;
    w.Open.name = "/nonexistent/quiz.txt";
    EXPECT_ANY_THROW(w.drill.openQuiz());
    EXPECT_EQ(w.drill.quizEncoding(), "UTF-8");
}

TEST(UnfinishedUtf8Tail, CountsTheBytesOfACharacterCutShortAtTheEnd) {
    struct Case {
        std::string text;
        std::size_t tail;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"caf\xC3\xA9", 0},       // complete
        {"x\xC3", 1},             // two-byte character, one byte
        {"x\xE2\x82", 2},         // three-byte character, two bytes
        {"x\xE2", 1},             // three-byte character, one byte
        {"x\xF0\x9F\x98", 3},     // four-byte character, three bytes
        {"\xF4\x8F", 2},          // the last plane, so far within it
        {"x\xE0\x80", 0},         // overlong however it ends
        {"x\xED\xA0", 0},         // a surrogate however it ends
        {"x\xF4\x90", 0},         // above U+10FFFF however it ends
        {"x\xF0\x9F\x41", 0},     // no continuation byte where one must be
        {"x\xC0", 0},             // never a lead byte
        {"x\x82", 0},             // a continuation byte without a lead
        {"\xE9x\xE2\x82", 0},     // a stray byte before it
        {"x\xE2\x82\xAC\xE2", 1}, // after a whole character
    };
    for (const Case& c : cases)
        EXPECT_EQ(unfinishedUtf8Tail(c.text), c.tail) << testing::PrintToString(c.text);
}

// Which character a NUL cut short counts as UTF-8: only one after a whole character of several
// bytes, wherever that stands and however long either is.
TEST(Utf8TailCutByNul, CountsOnlyAfterAWholeCharacterOfSeveralBytes) {
    struct Case {
        std::string text;
        std::size_t cut;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"caf\xC3\xA9", 0}, // nothing cut
        {"caf\xE9", 0},     // one byte, as Windows-1252 writes "é"
        {"x\xE2\x82", 0},   // only ASCII before it
        {"x\xF0\x9F\x98", 0},
        {"\xC3", 0},                        // nothing before it
        {"\xC3\xA9\xC3", 1},                // a two-byte character right before it
        {"\xC3\xA9 and x\xE2\x82", 2},      // one at the start of the text
        {"\xE2\x82\xAC\nx\xF0\x9F\x98", 3}, // one on an earlier line
        {"\xF0\x9F\x98\x80\xE9", 1},        // a four-byte one
        {"\xC3\xA9\xE9x\xE2\x82", 0},       // a stray byte before: no UTF-8 at all
        {"\xC3\xA9x\xE2\x41", 0},           // what was cut was no character
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8TailCutByNul(c.text), c.cut) << testing::PrintToString(c.text);
}

// The set of the locale is decided once and kept: asked again, the same answer, in whatever
// order the sets come.
TEST(QuizEncodingDecision, KeepsTheLocaleSetsDecision) {
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(decideQuizEncoding("caf\xE9", "ISO-8859-1"), "ISO-8859-1");
        EXPECT_EQ(decideQuizEncoding("caf\xE9", "ARMSCII-8"), "WINDOWS-1252");
        EXPECT_EQ(decideQuizEncoding("caf\xE9", "no-such-charset"), "WINDOWS-1252");
        EXPECT_EQ(decideQuizEncoding("caf\xE9", "CP1251"), "CP1251");
    }
}

// The bytes a NUL cut from a character show as U+FFFD, the rest of the quiz as UTF-8, and its
// answers are typed as they are shown.
TEST(QuizEncodingDecision, ANulThatCutsALetterLeavesTheQuizUtf8) {
    FakeWindow w;
    w.open("caf\xC3\xA9:coffee?\nna\xC3\xAFve:innocent?\nx\xE2\x82\0\xAC:euro?\n"s);
    ASSERT_EQ(w.drill.quizEncoding(), "UTF-8");
    EXPECT_EQ(TextCodec(w.drill.quizEncoding()).toUtf8(w.drill.quizLines().line(2)),
              "x\xEF\xBF\xBD\xEF\xBF\xBD");
    w.drill.start();
    w.Ans.value = "caf\xC3\xA9";
    w.drill.answer();
    EXPECT_EQ(w.drill.quizState().correct, 1);
}

// The answer box that cannot hold the typed text as quiz bytes.
struct UnrepresentableBox : test::FakeTextBox {
    std::optional<std::string> quizBytes() const override { return std::nullopt; }
};

TEST(QuizEncodingDecision, TypedTextTheQuizCannotHoldIsWrong) {
    for (const char* stored : {"", "?", "caf?"}) {
        FakeWindow w;
        UnrepresentableBox ans;
        ans.value = stored; // what text() would give: it must not be compared
        Controls controls = w.controls();
        controls.Ans = &ans;
        Drill drill(controls);
        test::TempFile file(std::string(stored) + ":question\n");
        w.Open.name = file.path();
        drill.openQuiz();
        drill.start();
        drill.answer();
        EXPECT_EQ(drill.quizState().correct, 0) << stored;
        EXPECT_EQ(drill.quizState().answerState, asWrong) << stored;
        EXPECT_EQ(drill.lineStatus(0), lsWrong);
    }
}

} // namespace
} // namespace marbelin
