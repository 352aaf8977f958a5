#pragma once
// ASCII blanks at the ends of a name or a field, cut off or looked for. Which bytes are blanks
// is the caller's: a header's value or a script's line has spaces and tabs around it, a field's
// text line feeds as well (a reader has made its line ends LF). Owns nothing.
#include <string_view>

namespace marbelin::decks {

inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kSpacesTabsAndLineFeeds = " \t\n";

// text without the bytes of blanks at either end (empty when it holds nothing else).
constexpr std::string_view withoutBlanksAtEnds(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Whether text holds nothing but the bytes of blanks (or nothing at all).
constexpr bool onlyBlanks(std::string_view text, std::string_view blanks) {
    return text.find_first_not_of(blanks) == text.npos;
}

} // namespace marbelin::decks
