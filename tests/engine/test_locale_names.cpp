/*
 * Checks how locale names from the environment are filtered before gettext sees them. A name must
 * first pass a test of its characters; a name that passes is matched against the catalogues
 * present, and a LANGUAGE list is cut down to names that have one. The early tests call these
 * steps directly with a fixed catalogue list. The last one sets real environment variables, calls
 * setLocaleFromEnvironment() and then useCatalogues(), and reads back the language and LANGUAGE.
 * It changes state of the whole process, so it clears the variables and resets the C locale at its
 * end.
 */
#include "engine/locale_names.h"
#include "engine/messages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace marbelin::messages {
namespace {

TEST(LocaleNames, PlainNamesPass) {
    for (const char* name :
         {"de", "pt_BR", "de_DE.UTF-8", "sr_RS@latin", "de_AT.ISO-8859-1@euro", "en-GB", "C"})
        EXPECT_TRUE(isLocaleName(name)) << name;
}

TEST(LocaleNames, NamesThatCouldLeaveTheCatalogueFolderAreRefused) {
    for (const char* name : {"", ".", "..", "../x", "../../../../tmp/x", "de/x", "/tmp/x", "de:fr",
                             "de de", "de\n", ".hidden", "1de", "_de", "-de", "@x"})
        EXPECT_FALSE(isLocaleName(name)) << name;
    // The longest name accepted has 64 characters; one more and it is refused, even if every
    // character is plain.
    EXPECT_TRUE(isLocaleName(std::string(64, 'a')));
    EXPECT_FALSE(isLocaleName(std::string(65, 'a')));
}

// Tries each byte value in two places: between two letters, where digits and _ . @ - are allowed
// too, and alone, where only an ASCII letter will do. So '1' passes in "d1e" but not as "1". The
// expected set is spelled out as ranges, so it does not change with the C locale.
TEST(LocaleNames, EveryByteAfterTheFirstLetter) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '@' || c == '-';
        // Built as std::string, so byte 0 is a real middle character and does not end the name
        // after "d".
        EXPECT_EQ(isLocaleName(std::string("d") + c + "e"), plain) << byte;
        EXPECT_EQ(isLocaleName(std::string(1, c)), plain && std::isalpha(byte) && byte < 128)
            << byte;
    }
}

// Has pt_BR without pt, and sr@latin without sr, so that the tests can tell falling back to a
// shorter name from guessing a longer one.
const std::vector<std::string> kCatalogued = {"de", "fr", "pt_BR", "sr@latin"};

// The codeset is dropped, then the territory if need be, but a modifier that matters is kept:
// "sr_RS.UTF-8@latin" finds "sr@latin", while "sr_RS" finds nothing. Nothing is added to a name
// either, so "pt" does not find "pt_BR". An empty result means no catalogue.
TEST(LocaleNames, TheCatalogueGettextWouldFind) {
    struct Case {
        const char* name;
        const char* found;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"de", "de"},
             {"de_AT", "de"},
             {"de_AT.UTF-8", "de"},
             {"de_AT.UTF-8@euro", "de"},
             {"de.UTF-8", "de"},
             {"pt_BR", "pt_BR"},
             {"pt_BR.UTF-8", "pt_BR"},
             {"pt", ""},
             {"pt_PT.UTF-8", ""},
             {"sr_RS@latin", "sr@latin"},
             {"sr_RS.UTF-8@latin", "sr@latin"},
             {"sr_RS", ""},
             {"ja_JP.UTF-8", ""},
             {"../de", ""},
             {"de/../de", ""},
         })
        EXPECT_EQ(catalogueFor(c.name, kCatalogued), c.found) << c.name;
}

// Duplicates are judged by the catalogue found, not by the spelling. In "fr:de_AT:de_CH:de" the
// last three all lead to "de", so only the first of them stays, as the user wrote it: "fr:de_AT".
// Empty entries and refused names drop out.
TEST(LocaleNames, ALanguageListKeepsTheFirstNameOfEachCatalogue) {
    struct Case {
        const char* list;
        const char* kept;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"", ""},
             {"de", "de"},
             {"ja:de", "de"},
             {"de_AT:de:fr", "de_AT:fr"},
             {"fr:de_AT:de_CH:de", "fr:de_AT"},
             {"../../../../tmp/x:de", "de"},
             {"::de::", "de"},
             {"ja:ko:zh_CN", ""},
             {"pt:pt_BR", "pt_BR"},
         })
        EXPECT_EQ(cataloguedLanguageList(c.list, kCatalogued), c.kept) << c.list;
}

TEST(LocaleNames, AListOfManyUnknownNamesIsCutQuickly) {
    std::string list;
    for (int i = 0; i < 20000; ++i)
        list += "x" + std::to_string(i) + "_YY:";
    // These names all lead to the catalogue "de", so after the first one each is a duplicate; the
    // loop before gives names that lead nowhere. Both ways of dropping a name are thus timed.
    for (int i = 0; i < 20000; ++i)
        list += "de_A" + std::to_string(i) + ":";
    list += "fr";
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(cataloguedLanguageList(list, kCatalogued), "de_A0:fr");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
}

// The program's own start: the environment's names, then the catalogues of the build tree. A
// catalogue planted outside the catalogue folder, under a name that climbs out of it, is never
// read, and nothing of it reaches LANGUAGE.
TEST(LocaleEnvironment, OnlyPlainNamesWithCataloguesReachGettext) {
    namespace fs = std::filesystem;
    const std::string localeDir = installedLocaleDir();
    const fs::path german = fs::path(localeDir) / "de" / "LC_MESSAGES" / "marbelin.mo";
    // The German catalogue serves twice: as the sign that catalogues were built, and as the file
    // to plant, so that the planted copy would load if it were ever reached.
    if (!fs::exists(german))
        GTEST_SKIP() << "no catalogues built";
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path planted =
        fs::temp_directory_path() / ("marbelin-planted-" + std::to_string(::getpid()));
    fs::create_directories(planted / "LC_MESSAGES");
    fs::copy_file(german, planted / "LC_MESSAGES" / "marbelin.mo");
    // From the catalogue folder up to the root, then down to the planted one.
    const std::string climbing = "../../../../../../../../../../.." + planted.string();
    std::string unknown;
    for (int i = 0; i < 20000; ++i)
        unknown += "x" + std::to_string(i) + "_YY:";

    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> settings;
        const char* language;         // "" for English
        const char* languageVariable; // LANGUAGE afterwards; nullptr: not set
    };
    const Case cases[] = {
        {"a climbing LANG", {{"LANG", climbing}}, "", nullptr},
        {"a climbing LC_MESSAGES", {{"LC_MESSAGES", climbing}, {"LANG", "C.UTF-8"}}, "", nullptr},
        {"a climbing LC_ALL", {{"LC_ALL", climbing}}, "", nullptr},
        {"a climbing LANGUAGE", {{"LANGUAGE", climbing}, {"LANG", "C.UTF-8"}}, "", ""},
        {"a climbing LANGUAGE before French",
         {{"LANGUAGE", climbing + ":fr"}, {"LANG", "C.UTF-8"}},
         "fr",
         "fr"},
        {"thousands of unknown names before Russian",
         {{"LANGUAGE", unknown + "ru"}, {"LANG", "C.UTF-8"}},
         "ru",
         "ru"},
        {"an uninstalled locale with a catalogue", {{"LANG", "de_XX.UTF-8"}}, "de", "de_XX.UTF-8"},
        // LANGUAGE set, none of its languages catalogued: English, never the locale's language.
        {"LANGUAGE of no catalogue over a catalogued locale",
         {{"LANGUAGE", "en"}, {"LANG", "de_XX.UTF-8"}},
         "",
         ""},
        {"a plain LANGUAGE kept as it is",
         {{"LANGUAGE", "de:fr"}, {"LANG", "C.UTF-8"}},
         "de",
         "de:fr"},
    };
    for (const Case& c : cases) {
        // Each case starts with all four unset. Otherwise the tester's own settings would count,
        // as would LANGUAGE left by the case before, which the start itself may set:
        // LANG=de_XX.UTF-8 leaves LANGUAGE=de_XX.UTF-8.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(variable);
        for (const auto& [variable, value] : c.settings)
            setenv(variable, value.c_str(), 1);
        const auto began = std::chrono::steady_clock::now();
        setLocaleFromEnvironment();
        useCatalogues(localeDir);
        EXPECT_EQ(currentLanguage(), c.language) << c.what;
        (void)tr("Next");
        // The time includes the first tr() call, so a slow lookup through a long LANGUAGE is
        // caught as well as a slow start.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500))
            << c.what;
        const char* variable = std::getenv("LANGUAGE");
        // Unset and empty are different results here: a climbing LANG leaves LANGUAGE unset, a
        // climbing LANGUAGE leaves it set but empty.
        if (c.languageVariable == nullptr)
            EXPECT_EQ(variable, nullptr) << c.what;
        else
            EXPECT_STREQ(variable, c.languageVariable) << c.what;
    }
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(variable);
    std::setlocale(LC_ALL, "C");
    fs::remove_all(planted);
}

} // namespace
} // namespace marbelin::messages
