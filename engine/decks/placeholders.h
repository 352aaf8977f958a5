#pragma once
// The placeholders of a message: %1 ... %9 for its arguments, "%%" for a percent sign. The
// readers' English messages (DeckFormatError::what()) and every translated text
// (messages::format) are filled in here, so that a translator's "%%" reads the same in both.
// Owns nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace marbelin::decks {

// pattern with each %N (1 to 9) replaced by the Nth of args, in one pass: an argument holding
// "%1" stays as it is. "%%" is one percent sign; a % before anything else (a digit with no
// argument, a letter, the end) stays, and "%10" is the first argument and a 0. Args is any
// range of strings or string views.
template <typename Args> std::string fillPlaceholders(std::string_view pattern, const Args& args) {
    std::string out;
    out.reserve(pattern.size());
    const auto count = static_cast<std::size_t>(args.end() - args.begin());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < count) {
                out.append(*(args.begin() + (next - '1')));
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace marbelin::decks
