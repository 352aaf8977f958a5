#include "engine/messages.h"

#include "decks/placeholders.h"
#include "engine/locale_names.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Counts the catalogues gettext has loaded; raising it makes gettext look its texts up again
// (GNU gettext's documented way to make a change of LANGUAGE take effect).
extern "C" int _nl_msg_cat_cntr;

namespace marbelin::messages {

namespace {

bool translating = false;

// The messages locale the environment asked for, when it is not installed: the language
// useCatalogues() chooses, as LANGUAGE would, should a catalogue for it be there.
std::string uninstalledLanguage;

// glibc reads LANGUAGE only when the messages locale is not "C": C.UTF-8 is always installed
// and leaves it free to. What setLocaleFromEnvironment() and useLanguage() set messages to.
constexpr const char* kNeutralMessagesLocale = "C.UTF-8";

bool isEnglishLocaleName(const char* name) {
    return name == nullptr || *name == '\0' || std::strcmp(name, "C") == 0 ||
           std::strcmp(name, "POSIX") == 0;
}

// gettext keeps what it has looked up: a new language must start afresh.
void forgetLookups() {
    ++_nl_msg_cat_cntr;
}

} // namespace

std::string installedLocaleDir() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0)
        return "share/locale";
    path.resize(static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    return path + "../share/locale";
}

void useCatalogues(const std::string& localeDir) {
    bindtextdomain(kDomain, localeDir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    translating = true;
    // gettext reads LANGUAGE itself, each name a folder under localeDir, and tries every name
    // for every text it lacks: only plain names that find one of our catalogues stay. No call
    // sets gettext's list of languages; the environment is its only way in.
    const char* language = std::getenv("LANGUAGE");
    const std::string wanted =
        language != nullptr && *language != '\0' ? language : uninstalledLanguage;
    uninstalledLanguage.clear();
    if (wanted.empty())
        return;
    const std::string kept =
        cataloguedLanguageList(wanted, cataloguedLanguages(localeDir, kDomain));
    if (language == nullptr || kept != language) {
        setenv("LANGUAGE", kept.c_str(), 1);
        forgetLookups();
    }
    // A list without one catalogue gives English, as gettext does, not the locale's language
    // that an empty LANGUAGE would.
    if (kept.empty())
        std::setlocale(LC_MESSAGES, "C");
}

const char* requestedLocaleName(const char* categoryVariable) {
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return nullptr;
}

void setLocaleFromEnvironment() {
    forgetLookups();
    if (std::setlocale(LC_ALL, "") != nullptr)
        return;
    // Some category names a locale that is not installed, and the whole locale stayed "C".
    // Character set and the rest may stay so; the messages keep the language asked for.
    // A name glibc refuses (a path, say) is no language either.
    const char* requested = requestedLocaleName("LC_MESSAGES");
    if (isEnglishLocaleName(requested) || std::strncmp(requested, "C.", 2) == 0 ||
        !isLocaleName(requested))
        return;
    if (std::setlocale(LC_MESSAGES, requested) != nullptr)
        return;
    uninstalledLanguage = requested;
    std::setlocale(LC_MESSAGES, kNeutralMessagesLocale);
}

void useLanguage(const std::string& language) {
    // Under the "C" messages locale gettext gives the English texts whatever LANGUAGE says.
    if (language.empty() || isEnglishLocaleName(language.c_str()) || !isLocaleName(language)) {
        std::setlocale(LC_MESSAGES, "C");
    } else {
        setenv("LANGUAGE", language.c_str(), 1);
        std::setlocale(LC_MESSAGES, kNeutralMessagesLocale);
    }
    forgetLookups();
}

std::string currentLanguage() {
    if (!translating)
        return {};
    // The catalogue's header is its translation of the empty text; it names its language.
    const char* header = dgettext(kDomain, "");
    if (header == nullptr || *header == '\0')
        return {};
    const char* field = std::strstr(header, "Language: ");
    if (field == nullptr)
        return {};
    field += std::strlen("Language: ");
    return std::string(field, std::strcspn(field, "\n"));
}

const char* tr(const char* english) {
    const char* shown = translating && *english != '\0' ? dgettext(kDomain, english) : english;
    if (shown == english) {
        if (const char* context = std::strchr(english, '\004'))
            return context + 1;
    }
    return shown;
}

const char* trn(const char* one, const char* many, unsigned long n) {
    if (!translating)
        return n == 1 ? one : many;
    return dngettext(kDomain, one, many, n);
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return decks::fillPlaceholders(pattern, args);
}

std::string format(std::string_view pattern, const std::vector<std::string>& args) {
    return decks::fillPlaceholders(pattern, args);
}

} // namespace marbelin::messages
