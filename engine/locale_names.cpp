/*
 * Narrows requested locale names to those with a message catalogue on disk. The scan of the
 * catalogue folder yields a sorted vector, which the lookups then search by bisection, so it must
 * reach them in that order. A language list is cut at its colons and each name is reduced step by
 * step until a catalogue matches. No state is kept between calls.
 */
#include "engine/locale_names.h"

#include "decks/ascii_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace marbelin::messages {

namespace {

using decks::isAsciiDigit;
using decks::isAsciiLetter;

bool isNameCharacter(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '.' || c == '@' || c == '-';
}

// name without the part that starts at the first of marks and runs to the next '@' (or the end).
std::string withoutPart(std::string_view name, char mark) {
    const std::size_t from = name.find(mark);
    if (from == name.npos)
        return std::string(name);
    // The '@' part runs to the end; searching for '@' from its own position would find the mark
    // itself and remove nothing.
    const std::size_t to = mark == '@' ? name.size() : std::min(name.find('@', from), name.size());
    return std::string(name.substr(0, from)) + std::string(name.substr(to));
}

} // namespace

bool isLocaleName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && isAsciiLetter(name.front()) &&
           std::all_of(name.begin(), name.end(), isNameCharacter);
}

std::vector<std::string> cataloguedLanguages(const std::string& localeDir, const char* domain) {
    std::vector<std::string> languages;
    std::error_code error;
    // A folder that cannot be opened gives an empty result, and a failed step ends the scan with
    // the names found so far.
    for (std::filesystem::directory_iterator it(localeDir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code missing;
        if (isLocaleName(name) &&
            std::filesystem::is_regular_file(
                it->path() / "LC_MESSAGES" / (std::string(domain) + ".mo"), missing))
            languages.push_back(name);
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::string catalogueFor(std::string_view name, const std::vector<std::string>& catalogued) {
    if (!isLocaleName(name))
        return {};
    // The variants gettext tries, most precise first: without the character set, without the
    // modifier, then the language alone with and without them.
    const std::string noCodeset = withoutPart(name, '.');
    const std::string plain = withoutPart(noCodeset, '@');
    // Cutting at '_' takes the character set along, but "de.UTF-8" has no '_', so the second cut
    // is what leaves "de".
    const std::string language = withoutPart(withoutPart(name, '_'), '.');
    const std::string candidates[] = {
        std::string(name),         noCodeset, withoutPart(name, '@'), plain, language,
        withoutPart(language, '@')};
    for (const std::string& candidate : candidates)
        if (std::binary_search(catalogued.begin(), catalogued.end(), candidate))
            return candidate;
    return {};
}

std::string cataloguedLanguageList(std::string_view list,
                                   const std::vector<std::string>& catalogued) {
    std::vector<std::string_view> kept;
    std::vector<std::string> found; // the catalogue each kept name finds
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view name = list.substr(0, colon);
        // The last name has no colon: npos + 1 wraps to 0, so without this case the list would
        // never shrink.
        list = colon == list.npos ? std::string_view() : list.substr(colon + 1);
        std::string catalogue = catalogueFor(name, catalogued);
        // With "de" and "fr" catalogued, "de_AT:de:fr" becomes "de_AT:fr": both German names find
        // "de", and the first is kept as written.
        if (!catalogue.empty() && std::find(found.begin(), found.end(), catalogue) == found.end()) {
            kept.push_back(name);
            found.push_back(std::move(catalogue));
        }
    }
    std::string out;
    for (const std::string_view name : kept) {
        if (!out.empty())
            out += ':';
        out += name;
    }
    return out;
}

} // namespace marbelin::messages
