#pragma once
// A name or attribute from a file as a message quotes it. A file can give a name megabytes
// long; a message stays a line.
#include <cstddef>
#include <string>
#include <string_view>

namespace marbelin::decks {

// name whole when it has at most `longest` bytes; otherwise its first bytes up to the start of
// a character (so that a UTF-8 name stays UTF-8) and "...".
inline std::string shownName(std::string_view name, std::size_t longest) {
    if (name.size() <= longest)
        return std::string(name);
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(name.substr(0, cut)) + "...";
}

} // namespace marbelin::decks
