// The ASCII letter case the readers and the checker match names with, over every byte, under
// the C locale and under Turkish locales generated with localedef: there the C library folds
// 'I' to a dotless i (UTF-8) or to 0xFD, and 0xDD to 'i' (ISO-8859-9), and calls the 8-bit
// set's letters letters. None of that may reach a name's match.
#include "decks/ascii_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace marbelin::decks;

namespace {

struct LocaleCase {
    const char* name;    // as setlocale takes it
    const char* source;  // localedef -i; null for a locale the C library always has
    const char* charmap; // localedef -f
};

constexpr LocaleCase kLocales[] = {
    {"C", nullptr, nullptr},
    {"C.UTF-8", nullptr, nullptr},
    {"tr_TR.UTF-8", "tr_TR", "UTF-8"},
    {"tr_TR.ISO-8859-9", "tr_TR", "ISO-8859-9"},
};

void PrintTo(const LocaleCase& locale, std::ostream* out) {
    *out << locale.name;
}

class AsciiCase : public testing::TestWithParam<LocaleCase> {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "marbelin-ascii-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            FAIL() << "cannot make a folder for the locales";
        dir_ = pattern;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void SetUp() override {
        const LocaleCase& locale = GetParam();
        if (locale.source != nullptr) {
            const fs::path made = dir_ / locale.name;
            if (!fs::exists(made / "LC_CTYPE")) {
                const std::string command = std::string("localedef -i ") + locale.source + " -f " +
                                            locale.charmap + " '" + made.string() +
                                            "' >/dev/null 2>&1";
                (void)std::system(command.c_str()); // exits 1 for mere warnings about the source
            }
            ::setenv("LOCPATH", dir_.c_str(), 1);
        }
        if (std::setlocale(LC_ALL, locale.name) == nullptr)
            GTEST_SKIP() << "localedef cannot make " << locale.name;
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }

    static inline fs::path dir_;
};

bool isCapital(int byte) {
    return byte >= 'A' && byte <= 'Z';
}
bool isSmall(int byte) {
    return byte >= 'a' && byte <= 'z';
}

TEST_P(AsciiCase, EveryByteIsFoldedAndClassedAsAsciiSaysWhateverTheLocale) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        const char c = static_cast<char>(byte);
        const char folded = static_cast<char>(isCapital(byte) ? byte + ('a' - 'A') : byte);
        EXPECT_EQ(asciiLower(c), folded);
        EXPECT_EQ(isAsciiLetter(c), isCapital(byte) || isSmall(byte));
        EXPECT_EQ(isAsciiDigit(c), byte >= '0' && byte <= '9');
    }
}

// Every byte against every letter in either case: equal exactly when it is that letter in one
// case or the other.
TEST_P(AsciiCase, EveryByteMatchesALetterOnlyWhenItIsThatLetter) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const char capital = static_cast<char>(letter - 'a' + 'A');
        for (int byte = 0; byte < 256; ++byte) {
            SCOPED_TRACE(testing::Message()
                         << "letter " << letter << ", byte 0x" << std::hex << byte);
            const char c = static_cast<char>(byte);
            const bool same = c == letter || c == capital;
            EXPECT_EQ(equalsIgnoringAsciiCase({&c, 1}, {&letter, 1}), same);
            EXPECT_EQ(equalsIgnoringAsciiCase({&c, 1}, {&capital, 1}), same);
        }
    }
}

// The names the program matches, as files write them, and what must not match them.
TEST_P(AsciiCase, NamesMatchInAnyAsciiCaseOnly) {
    struct Case {
        std::string_view text, name;
        bool equal, starts, ends;
    };
    static constexpr Case kCases[] = {
        {"UTF-8", "utf-8", true, true, true},
        {"iso-8859-9", "ISO-8859-9", true, true, true},
        {"\xDDSO-8859-9", "iso-8859-9", false, false, false}, // Latin-5's capital dotted I
        {"\xFDso-8859-9", "iso-8859-9", false, false, false}, // Latin-5's dotless i
        {"QUIZ.KVTML", ".kvtml", false, false, true},
        {"#SEPARATOR:tab", "#separator:", false, true, false},
        {"#separator", "#separator:", false, false, false},
        {"DIV", "div", true, true, true},
        {"", "", true, true, true},
        {"x", "", false, true, true},
        {"", "x", false, false, false},
        {"@", "`", false, false, false}, // the bytes beside 'A' and 'a'
        {"[", "{", false, false, false}, // the bytes beside 'Z' and 'z'
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" against \"" << c.name << '"');
        EXPECT_EQ(equalsIgnoringAsciiCase(c.text, c.name), c.equal);
        EXPECT_EQ(startsWithIgnoringAsciiCase(c.text, c.name), c.starts);
        EXPECT_EQ(endsWithIgnoringAsciiCase(c.text, c.name), c.ends);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, AsciiCase, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += isAsciiLetter(*p) || isAsciiDigit(*p) ? *p : '_';
                             return name;
                         });

} // namespace
