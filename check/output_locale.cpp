#include "check/output_locale.h"

#include "decks/ascii_case.h"
#include "engine/messages.h"
#include "engine/text_encoding.h"

#include <clocale>
#include <cstring>
#include <locale.h>
#include <string>

namespace marbelin::check {

namespace {

// Asked without changing anything: newlocale reads LOCPATH as setlocale does.
bool isInstalled(const char* name, int mask) {
    locale_t found = newlocale(mask, name, nullptr);
    if (found == nullptr)
        return false;
    freelocale(found);
    return true;
}

} // namespace

bool namesUtf8(const char* localeName) {
    if (localeName == nullptr)
        return false;
    const char* dot = std::strchr(localeName, '.');
    if (dot == nullptr)
        return false;
    std::string charset;
    for (const char* c = dot + 1; *c != '\0' && *c != '@'; ++c) {
        if (*c != '-' && *c != '_')
            charset += decks::asciiLower(*c);
    }
    return charset == "utf8";
}

void chooseOutputLocale() {
    if (messages::currentLanguage().empty() || localeCharset() == "UTF-8")
        return;
    const char* messagesName = messages::requestedLocaleName("LC_MESSAGES");
    if (messagesName == nullptr || isInstalled(messagesName, LC_MESSAGES_MASK))
        return;
    // C.UTF-8 is built into the C library: the UTF-8 asked for is there even when the
    // language's own locale is not.
    if (namesUtf8(messages::requestedLocaleName("LC_CTYPE")) &&
        std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr)
        return;
    messages::useLanguage("");
}

} // namespace marbelin::check
