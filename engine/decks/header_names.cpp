/*
 * Looks a field of a first row up in a sorted table and decides whether two fields head columns
 * together. A field passes through a length check, conversion to UTF-8 if needed, trimming and
 * case folding, then a binary search. Any step that fails gives null, so the row counts as a card.
 */
#include "decks/header_names.h"

#include "decks/field_cleaning.h"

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
    // Room for four bytes per input byte, the longest UTF-8 character; if that were too little,
    // iconv would fail and the field would name nothing.
    out.assign(field.size() * 4, '\0');
    char* in = const_cast<char*>(field.data());
    char* cursor = out.data();
    std::size_t inLeft = field.size(), outLeft = out.size();
    const bool converted =
        iconv(cd, &in, &inLeft, &cursor, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    // Cuts the unused tail: "Née" in WINDOWS-1252 gets 12 bytes, fills 4 and leaves 8.
    out.resize(out.size() - outLeft);
    return converted;
}

} // namespace

const ColumnName* findColumnName(std::string_view field, bool utf8, const std::string& charset) {
    if (field.size() > kLongestName)
        return nullptr;
    std::string converted;
    if (!utf8) {
        if (!toUtf8(field, charset, converted))
            return nullptr;
        field = converted;
    }
    // Trimmed only after conversion, so a no-break space of the 8-bit set is already UTF-8 here.
    field = trimBlanks(field, true, -1);
    if (field.empty())
        return nullptr;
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
        return nullptr;
    }
    const std::string_view key(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(n));
    const std::span<const ColumnName> names = columnNameTable();
    const auto found = std::lower_bound(
        names.begin(), names.end(), key,
        [](const ColumnName& name, std::string_view text) { return name.folded < text; });
    // lower_bound may stop at a greater name, hence the equality test. The result points into the
    // table, not into the folded text freed on return.
    return found != names.end() && found->folded == key ? &*found : nullptr;
}

bool namesColumns(std::string_view first, std::string_view second, bool utf8,
                  const std::string& charset) {
    const ColumnName* a = findColumnName(first, utf8, charset);
    const ColumnName* b = a ? findColumnName(second, utf8, charset) : nullptr;
    // b is null whenever a is. Word masks 3 and 2 share bit 1 and match; 1 and 2 share none.
    return b && ((a->language && b->language) || (a->words & b->words) != 0);
}

} // namespace marbelin::decks
