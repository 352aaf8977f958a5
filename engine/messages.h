#pragma once
// Where every text the user reads or hears comes from: the "marbelin" gettext catalogue of the
// chosen language once useCatalogues() has bound it, the English source text until then (and
// whenever no catalogue matches). Arguments go into a translated text as %1, %2, ... so that a
// translation may put them in another order.
#include "decks/catalogue_marks.h" // N_() and NC_(), which mark a text for the catalogue

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::messages {

inline constexpr const char* kDomain = "marbelin";

// The catalogue folder of an installation or of the build tree: share/locale beside the
// folder that holds the running program (bin/../share/locale).
std::string installedLocaleDir();

// Binds the catalogues in localeDir and turns translation on, texts as UTF-8. The language is
// the one gettext chooses from the locale set by setlocale(LC_ALL, "") (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG): English under C and POSIX.
void useCatalogues(const std::string& localeDir);

// The locale name the environment gives a category, in the order setlocale(category, "") reads
// it: LC_ALL, the category's own variable (categoryVariable, such as "LC_MESSAGES"), LANG; null
// when none is set to anything.
const char* requestedLocaleName(const char* categoryVariable);

// Sets the user's locale from the environment as setlocale(LC_ALL, "") does. Should the
// messages locale the environment names not be installed, the messages still follow its
// language when a catalogue for it exists: the rest of the locale stays as the C library left it.
void setLocaleFromEnvironment();

// Chooses the language of the messages explicitly ("de", "pt_BR"; "" or "C" for English),
// whatever the environment says. For the scenario driver and the tests.
void useLanguage(const std::string& language);

// The language of the catalogue in use ("de", "pt_BR"), or "" when texts are English.
std::string currentLanguage();

// The text in the chosen language: a pointer into the catalogue, or english itself.
const char* tr(const char* english);

// The form of a text that goes with the number n (one and many in English).
const char* trn(const char* one, const char* many, unsigned long n);

// pattern with %1 ... %9 replaced by the arguments in one pass, as the readers' messages are
// (decks::fillPlaceholders): an argument holding "%1" stays as it is. "%%" is a percent sign;
// a % before anything else stays.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string format(std::string_view pattern, const std::vector<std::string>& args);

} // namespace marbelin::messages
