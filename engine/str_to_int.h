#pragma once
// Text to a signed 32-bit integer, for the number typed into "Skip To:".
// Accepted: blanks (spaces only) first, then either an optional sign and decimal digits within
// the 32-bit range, or an unsigned hexadecimal number of at most 32 bits after "$", "x", "X",
// "0x" or "0X", read as two's complement. Nothing may follow.
#include <cstdint>
#include <optional>
#include <string_view>

namespace marbelin {

std::optional<std::int32_t> tryStrToInt(std::string_view text);

// As tryStrToInt, raising EConvertError with the whole text when it is no integer.
std::int32_t StrToInt(std::string_view text);

} // namespace marbelin
