// The number conversion of "Skip To:" against a plain reference written from the rules alone:
// blanks (spaces) first; then a signed decimal within 32 bits, or an unsigned hexadecimal of at
// most 32 bits after "$", "x", "X", "0x" or "0X" read as two's complement; nothing after.
#include "decks/ascii_case.h"
#include "engine/errors.h"
#include "engine/str_to_int.h"
#include "fuzz_support.h"

#include <optional>

namespace {

std::optional<long long> reference(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string rest = s.substr(i);
    std::string digits;
    int base = 10;
    bool negative = false;
    if (rest.rfind("0x", 0) == 0 || rest.rfind("0X", 0) == 0) {
        base = 16;
        digits = rest.substr(2);
    } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        base = 16;
        digits = rest.substr(1);
    } else if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        negative = rest[0] == '-';
        digits = rest.substr(1);
    } else {
        digits = rest;
    }
    if (digits.empty())
        return std::nullopt;
    unsigned __int128 value = 0;
    for (char c : digits) {
        const unsigned char u = static_cast<unsigned char>(c);
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (base == 16 && marbelin::decks::asciiLower(c) >= 'a' &&
                 marbelin::decks::asciiLower(c) <= 'f')
            d = marbelin::decks::asciiLower(c) - 'a' + 10;
        else
            return std::nullopt;
        value = value * base + d;
        if (value > (static_cast<unsigned __int128>(1) << 40))
            return std::nullopt; // far beyond any accepted value; stops the growth
    }
    if (base == 16) {
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
        const auto bits = static_cast<unsigned long long>(value);
        return bits >= 0x80000000ull ? static_cast<long long>(bits) - 0x100000000ll
                                     : static_cast<long long>(bits);
    }
    const long long signedValue =
        negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    if (signedValue < -2147483648ll || signedValue > 2147483647ll)
        return std::nullopt;
    return signedValue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<long long> expected = reference(text);
    try {
        const std::int32_t got = marbelin::StrToInt(text);
        FUZZ_CHECK(expected && *expected == got);
    } catch (const marbelin::EConvertError& e) {
        FUZZ_CHECK(!expected);
        // The text is quoted whole up to 1024 bytes; a longer one is cut there, at most three
        // bytes earlier so as not to split a UTF-8 character, and an ellipsis follows.
        const std::string suffix = "' is not a valid integer value";
        const std::string& message = e.message();
        if (text.size() <= 1024) {
            FUZZ_CHECK(message == "'" + text + suffix);
        } else {
            const std::string tail = "\u2026" + suffix;
            FUZZ_CHECK(message.size() > 1 + tail.size() && message.front() == '\'' &&
                       message.ends_with(tail));
            const std::size_t quoted = message.size() - 1 - tail.size();
            FUZZ_CHECK(quoted <= 1024 && quoted + 3 >= 1024);
            FUZZ_CHECK(message.compare(1, quoted, text, 0, quoted) == 0);
        }
    }
    return 0;
}
