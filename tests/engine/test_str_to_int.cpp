/*
 * Pins down which texts count as a 32-bit integer, first through the call that reports refusal as
 * an empty optional, then through the one that throws EConvertError.
 */
#include "engine/errors.h"
#include "engine/str_to_int.h"

#include <gtest/gtest.h>

#include <optional>

namespace marbelin {
namespace {

TEST(StrToInt, AcceptsAndRefusesAsTheRulesSay) {
    struct Case {
        std::string text;
        // Empty means the text is refused, which keeps a refusal apart from a parsed 0.
        std::optional<std::int32_t> value;
    };
    // Only spaces in front are skipped; a tab, or a space at the end, refuses the text. Decimals
    // must fit the signed range, so 2147483648 fails, while unsigned hex may fill all 32 bits and
    // wraps: $FFFFFFFF is 4294967295 - 4294967296 = -1. Leading zeros never count as overflow.
    const Case cases[] = {
        {"1", 1},
        {"0", 0},
        {"007", 7},
        {"+2", 2},
        {"-2", -2},
        {"   2", 2},
        {" -0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"+0000000000000000002147483647", 2147483647},
        {"$A", 10},
        {"$a", 10},
        {"xA", 10},
        {"XA", 10},
        {"0xA", 10},
        {"0XA", 10},
        {"  $ff", 255},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0x00000000FFFFFFFF", -1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"Question #", std::nullopt},
        {"2 ", std::nullopt},
        {"\t2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-2", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-$A", std::nullopt},
        {"+0x1", std::nullopt},
        {"$100000000", std::nullopt},
        {"$G", std::nullopt},
        {"$ A", std::nullopt},
        {"0x-1", std::nullopt},
        {std::string("1\0", 2), std::nullopt},
        {"\xEF\xBC\x91", std::nullopt}, // a full-width digit one
    };
    for (const auto& c : cases)
        EXPECT_EQ(tryStrToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrToInt, FailureQuotesTheWholeText) {
    try {
        StrToInt("  12x ");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The quoted text keeps its outer spaces, though leading ones are skipped when parsing.
        EXPECT_EQ(e.message(), "'  12x ' is not a valid integer value");
    }
    EXPECT_EQ(StrToInt(" 12"), 12);
}

} // namespace
} // namespace marbelin
