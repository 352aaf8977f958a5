/*
 * Turns typed text into a 32-bit integer, choosing a hexadecimal or a decimal reader by the first
 * characters after the blanks. Both readers give up with an empty result at the first bad
 * character or excess value, and StrToInt alone turns that into an exception.
 */
#include "engine/str_to_int.h"

#include "engine/errors.h"

namespace marbelin {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> parseHex(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
        // Tested after each digit, so value never exceeds 32 bits before the next multiplication
        // and cannot wrap, however long the input.
        if (value > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    // The bit pattern is kept: "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" passes, "2147483648" does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
    std::size_t blanks = text.find_first_not_of(' ');
    if (blanks == text.npos)
        return std::nullopt;
    text.remove_prefix(blanks);
    // A sign before the prefix leads to parseDecimal, which refuses "-$10" at the "$".
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X')
        return parseHex(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return parseHex(text.substr(2));
    return parseDecimal(text);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = tryStrToInt(text))
        return *value;
    throw EConvertError::notAnInteger(text);
}

} // namespace marbelin
