#include "decks/unicode_text.h"

#include "decks/entry_sink.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace marbelin::decks {

std::optional<WideByteOrderMark> wideByteOrderMark(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE\x00\x00"sv))
        return WideByteOrderMark{"UTF-32LE", 4};
    if (bytes.starts_with("\x00\x00\xFE\xFF"sv))
        return WideByteOrderMark{"UTF-32BE", 4};
    if (bytes.starts_with("\xFF\xFE"sv))
        return WideByteOrderMark{"UTF-16LE", 2};
    if (bytes.starts_with("\xFE\xFF"sv))
        return WideByteOrderMark{"UTF-16BE", 2};
    return std::nullopt;
}

std::string wideToUtf8(std::string_view bytes, const WideByteOrderMark& mark) {
    bytes.remove_prefix(mark.size);
    const iconv_t cd = iconv_open("UTF-8", mark.encoding);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert from " + std::string(mark.encoding));
    const std::unique_ptr<void, int (*)(iconv_t)> owner(cd, &iconv_close);
    // A unit of two bytes is at most three of UTF-8, one of four at most four.
    std::string out(bytes.size() / 2 * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* cursor = out.data();
    std::size_t inLeft = bytes.size(), outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &cursor, &outLeft) == static_cast<std::size_t>(-1)) {
        const std::string_view done(out.data(), static_cast<std::size_t>(cursor - out.data()));
        const auto line = static_cast<std::size_t>(std::count(done.begin(), done.end(), '\n')) + 1;
        if (errno == E2BIG)
            throw std::bad_alloc(); // never: the output was sized for the worst case
        // TRANSLATORS: why a deck cannot be read; %1 an encoding, such as UTF-16LE.
        throw DeckFormatError(line, N_("the text is not valid %1"), {mark.encoding});
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace marbelin::decks
