// The real checker in locales whose character set is not UTF-8, generated with localedef: it
// writes in the locale's set, escapes as \uXXXX each character the set lacks (its own ellipsis
// and replacement character too), and reads the quiz in the encoding the window would.
#include "checker_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Output {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own with the quizzes, the outputs and the generated locales.
class LocaleOutput : public marbelin::check::CheckerFiles {
  protected:
    // Generates NAME from a locale source and a charmap; false when localedef cannot.
    bool makeLocale(const std::string& name, const std::string& source,
                    const std::string& charmap) {
        const std::string command = "localedef -i " + source + " -f " + charmap + " '" +
                                    (dir_ / name).string() + "' >/dev/null 2>&1";
        (void)std::system(command.c_str()); // exits 1 for mere warnings about the source
        return fs::exists(dir_ / name / "LC_CTYPE");
    }

    fs::path writeQuiz(const std::string& name, const std::string& bytes) {
        return write(name, bytes);
    }

    // In English whatever language the locale names (LANGUAGE=en has no catalogue): what is
    // checked here is the character set the output is written in.
    Output check(const std::string& locale, const fs::path& quiz) {
        const std::string command = "cd '" + dir_.string() + "' && LOCPATH='" + dir_.string() +
                                    "' LANGUAGE=en LC_ALL=" + locale + " '" + MARBELIN_CHECK +
                                    "' '" + quiz.filename().string() + "' >out 2>err";
        const int status = std::system(command.c_str());
        Output o;
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.out = slurp(dir_ / "out");
        o.err = slurp(dir_ / "err");
        return o;
    }
};

TEST_F(LocaleOutput, WritesInTheLocalesSetAndEscapesWhatItLacks) {
    if (!makeLocale("pl_PL.ISO-8859-2", "pl_PL", "ISO-8859-2"))
        GTEST_SKIP() << "cannot generate pl_PL.ISO-8859-2";
    // A UTF-8 quiz: Polish letters that ISO-8859-2 has, a Greek one and a long answer whose
    // quote ends in an ellipsis, which it has not; a NUL that cuts a letter short, whose
    // warning names the replacement character, which it has not either.
    const std::string longAnswer(100, 'a');
    const fs::path quiz = writeQuiz("quiz.txt", "\xC5\x81\xC3\xB3"
                                                "d\xC5\xBA:City? \xCE\xBB\n" +
                                                    longAnswer + ":Long\nx\xE2\x82\0"s);
    const Output o = check("pl_PL.ISO-8859-2", quiz);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.out,
              "  1  line 1  \"\xA3\xF3"
              "d\xBC\"  City? \\u03BB\n"
              "  2  line 2  \"" +
                  std::string(80, 'a') +
                  "\"\\u2026  Long  (+1 line)\n"
                  "quiz.txt: 3 lines, 2 questions, 0 preamble lines, read as UTF-8, 2 warnings\n");
    EXPECT_EQ(o.err,
              "quiz.txt:3: warning: question text holds the start of a UTF-8 character cut short "
              "by the NUL byte (0xE2 0x82, byte 2 of the line): it shows as \\uFFFD\n"
              "quiz.txt:3: warning: a NUL byte at byte 4 of the line cuts a UTF-8 character short "
              "(each of its 2 bytes shows as \\uFFFD) and ends the text: nothing follows it, but "
              "it would hide whatever is added after it\n");
}

// In a locale whose set does not map its bytes one to one, the checker reads the quiz as the
// window does, in Windows-1252, and says so.
TEST_F(LocaleOutput, ReadsAsTheWindowDoesWhereTheLocalesSetDoesNotRoundTrip) {
    struct Case {
        const char* locale;
        const char* source;
        const char* charmap;
        std::string quiz;
    };
    const Case cases[] = {
        {"hy_AM.ARMSCII-8", "hy_AM", "ARMSCII-8", "x\xACy:which hyphenated word?\n"},
        {"vi_VN.CP1258", "vi_VN", "CP1258",
         "ca\xEC"
         "c:which word?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        if (!makeLocale(c.locale, c.source, c.charmap)) {
            ADD_FAILURE() << "cannot generate " << c.locale;
            continue;
        }
        const Output o = check(c.locale, writeQuiz("quiz.txt", c.quiz));
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find("read as Windows-1252, no warnings\n"), std::string::npos) << o.out;
    }
}

// In an installed locale of a multibyte East Asian set, the listing is in the catalogue's
// language and in that set: the language's word for a line and the quiz's own Han characters
// converted, not escaped.
TEST_F(LocaleOutput, WritesTheLanguageInAnEastAsianSet) {
    struct Case {
        const char* locale;
        const char* source;
        const char* charmap;
        const char* lineWord; // what the listing calls a line, in the locale's set
        const char* tokyo;    // the answer, in the locale's set
    };
    const Case cases[] = {
        {"ja_JP.EUC-JP", "ja_JP", "EUC-JP", "\xB9\xD4", "\xC5\xEC\xB5\xFE"},
        {"zh_CN.GB18030", "zh_CN", "GB18030", "\xD0\xD0", "\x96\x7C\xBE\xA9"},
        {"zh_TW.BIG5", "zh_TW", "BIG5", "\xA6\xE6", "\xAA\x46\xA8\xCA"},
        {"ko_KR.EUC-KR", "ko_KR", "EUC-KR", "\xC1\xD9", "\xD4\xD4\xCC\xC8"},
    };
    const fs::path quiz = writeQuiz("quiz.txt", "\xE6\x9D\xB1\xE4\xBA\xAC:Capital?\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        if (!makeLocale(c.locale, c.source, c.charmap)) {
            ADD_FAILURE() << "cannot generate " << c.locale;
            continue;
        }
        const std::string command = "cd '" + dir_.string() +
                                    "' && env -u LANGUAGE -u LC_MESSAGES -u LANG LOCPATH='" +
                                    dir_.string() + "' LC_ALL=" + c.locale + " '" + MARBELIN_CHECK +
                                    "' quiz.txt >out 2>err";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir_ / "err");
        const std::string out = slurp(dir_ / "out");
        EXPECT_EQ(out.rfind("  1  "s + c.lineWord + " 1  \"" + c.tokyo + "\"  Capital?\n", 0), 0u)
            << out;
        EXPECT_EQ(out.find("\\u"), std::string::npos) << out;
    }
}

// Under a locale name that is not installed (only C and C.UTF-8 are, here and on a fresh
// system): in the catalogue's language, written in UTF-8, where the name asks for UTF-8 in any
// of its spellings; in English otherwise, since ASCII would turn every letter into \uXXXX. The
// quiz's own Cyrillic shows which set the output is in.
TEST_F(LocaleOutput, ALocaleThatIsNotInstalledGivesItsLanguageInUtf8OrEnglish) {
    struct Case {
        const char* environment;
        const char* lineWord; // what the listing calls line 1, in the language expected
        bool utf8;
    };
    const Case cases[] = {
        {"LANG=ru_RU.UTF-8", "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 1", true},
        {"LANG=ru_RU.utf8", "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 1", true},
        {"LANG=ru_RU.Utf_8", "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 1", true},
        {"LC_ALL=uk_UA.UTF-8", "\xD1\x80\xD1\x8F\xD0\xB4\xD0\xBE\xD0\xBA 1", true},
        {"LC_MESSAGES=uk_UA.UTF-8 LANG=uk_UA.UTF-8", "\xD1\x80\xD1\x8F\xD0\xB4\xD0\xBE\xD0\xBA 1",
         true},
        {"LANG=de_DE.UTF-8@euro", "Zeile 1", true},
        {"LANGUAGE=de LANG=ru_RU.UTF-8", "Zeile 1", true},
        {"LANGUAGE=ru LANG=C.UTF-8", "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 1", true},
        {"LANG=ja_JP.UTF-8", "\xE8\xA1\x8C 1", true},
        {"LANG=ko_KR.UTF-8", "\xEC\xA4\x84 1", true},
        {"LANG=zh_CN.UTF-8", "\xE8\xA1\x8C 1", true},
        {"LANGUAGE=zh_TW LANG=zh_HK.utf8", "\xE8\xA1\x8C 1", true},
        {"LANG=ja_JP.EUC-JP", "line 1", false},
        {"LANG=zh_CN.GB18030", "line 1", false},
        {"LANG=zh_TW.Big5", "line 1", false},
        {"LANG=ko_KR.eucKR", "line 1", false},
        {"LANG=ru_RU.KOI8-R", "line 1", false},
        {"LANG=ru_RU", "line 1", false},
        {"LANG=ru_RU.UTF-16", "line 1", false},
        {"LANG=fr_FR.ISO-8859-15", "line 1", false},
        {"LANGUAGE=ru LANG=ru_RU.CP1251", "line 1", false},
        {"LC_MESSAGES=ru_RU.UTF-8 LANG=C", "line 1", false},
        {"LANG=C", "line 1", false},
    };
    const fs::path quiz = writeQuiz("quiz.txt", "\xD0\x9C\xD0\xB8\xD1\x80:Peace?\n");
    for (const Case& c : cases) {
        const std::string command = "cd '" + dir_.string() +
                                    "' && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_CTYPE "
                                    "-u LANG -u LOCPATH " +
                                    c.environment + " '" + MARBELIN_CHECK + "' quiz.txt >out 2>err";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.environment;
        const std::string out = slurp(dir_ / "out");
        const std::string echo =
            c.utf8 ? "\"\xD0\x9C\xD0\xB8\xD1\x80\"" : "\"\\u041C\\u0438\\u0440\"";
        EXPECT_EQ(out.rfind("  1  "s + c.lineWord + "  " + echo + "  Peace?\n", 0), 0u)
            << c.environment << "\n"
            << out;
        EXPECT_EQ(out.find("\\u") == std::string::npos, c.utf8) << c.environment << "\n" << out;
    }
}

} // namespace

// A failure's message keeps the marks its language is written with (Persian's zero-width
// non-joiner), and the file name in it has every invisible character escaped, in any language:
// a mark in a name cannot turn the line round.
TEST_F(LocaleOutput, AFailureKeepsItsLanguagesMarksAndEscapesTheName) {
    struct Case {
        const char* language;
        const char* name;  // the file named, which does not exist
        const char* shown; // what err must hold
        const char* notShown;
    };
    const Case cases[] = {
        {"fa", "missing.txt", "\xD9\x86\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xB4\xD9\x88\xD8\xAF",
         "\\xE2\\x80\\x8C"},
        {"fa", "mis\xE2\x80\x8Fsing.txt", "mis\\xE2\\x80\\x8Fsing.txt", "mis\xE2\x80\x8Fsing"},
        {"fa",
         "a\xE2\x80\x8C"
         "b.txt",
         "a\\xE2\\x80\\x8C"
         "b.txt",
         "a\xE2\x80\x8C"
         "b.txt"},
        {"en", "mis\xE2\x80\x8Fsing\x1B.txt", "Cannot open file mis\\xE2\\x80\\x8Fsing\\x1B.txt",
         "\x1B"},
        {"ar", "mis\xE2\x80\x8Esing.txt", "mis\\xE2\\x80\\x8Esing.txt", "mis\xE2\x80\x8Esing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.name);
        const std::string command = "cd '" + dir_.string() + "' && LANGUAGE=" + c.language +
                                    " LC_ALL=C.UTF-8 '" + MARBELIN_CHECK + "' '" + c.name +
                                    "' >out 2>err";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
        const std::string err = slurp(dir_ / "err");
        EXPECT_NE(err.find(c.shown), std::string::npos) << err;
        EXPECT_EQ(err.find(c.notShown), std::string::npos) << err;
    }
}

// A malformed direction option says so in the language, with the marks it is written with.
TEST_F(LocaleOutput, ADirectionRefusedKeepsItsLanguagesMarks) {
    const std::string command = "cd '" + dir_.string() + "' && LANGUAGE=fa LC_ALL=C.UTF-8 '" +
                                MARBELIN_CHECK + "' --ask 0 words.csv >out 2>err";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    const std::string err = slurp(dir_ / "err");
    // "--ask و --answer با هم می‌آیند": --ask and --answer come together
    EXPECT_NE(err.find("\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xA2\xDB\x8C\xD9\x86\xD8\xAF"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("\\xE2"), std::string::npos) << err;
}
