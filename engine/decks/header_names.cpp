#include "header_names.h"

#include "field_cleaning.h"

#include <utf8proc.h>

#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace marbelin::decks {

namespace {

// Longer than any language's name or column word: such a field is a card, not a heading.
constexpr std::size_t kLongestName = 200;

// field in UTF-8 from the 8-bit set charset, or false when iconv cannot.
bool toUtf8(std::string_view field, const std::string& charset, std::string& out) {
    const iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    out.assign(field.size() * 4, '\0');
    char* in = const_cast<char*>(field.data());
    char* cursor = out.data();
    std::size_t inLeft = field.size(), outLeft = out.size();
    const bool converted =
        iconv(cd, &in, &inLeft, &cursor, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return converted;
}

} // namespace

bool isColumnName(std::string_view field, bool utf8, const std::string& charset) {
    if (field.size() > kLongestName)
        return false;
    std::string converted;
    if (!utf8) {
        if (!toUtf8(field, charset, converted))
            return false;
        field = converted;
    }
    field = trimBlanks(field, true, -1);
    if (field.empty())
        return false;
    utf8proc_uint8_t* folded = nullptr;
    // The same options as make_column_names.py folds the table with.
    const utf8proc_ssize_t n = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(field.data()),
        static_cast<utf8proc_ssize_t>(field.size()), &folded,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(folded, &std::free);
    if (n < 0) {
        if (n == UTF8PROC_ERROR_NOMEM)
            throw std::bad_alloc();
        return false;
    }
    const std::span<const std::string_view> names = foldedColumnNames();
    return std::binary_search(
        names.begin(), names.end(),
        std::string_view(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(n)));
}

} // namespace marbelin::decks
