/*
 * Pins the wording of the engine's errors in two independent steps: the text each error object
 * carries, and how errorBoxText finishes a message for display, judging by its last byte.
 */
#include "engine/errors.h"

#include <gtest/gtest.h>

namespace marbelin {
namespace {

TEST(ErrorBoxText, FullStopOnlyAfterBytesAboveTheFullStop) {
    struct Case {
        std::string message, shown;
    };
    // The last byte is compared as unsigned with '.' (0x2E): '/' (0x2F) gains a stop, '-' (0x2D)
    // does not. Read as signed, 0xA9 would be negative and lose its stop. An empty message has no
    // last byte and stays empty.
    const Case cases[] = {
        {"'Question #' is not a valid integer value", "'Question #' is not a valid integer value."},
        {"List index out of bounds (-1)", "List index out of bounds (-1)"},
        {"Cannot open file /tmp/x.txt", "Cannot open file /tmp/x.txt."},
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in a blank ", "Ends in a blank "},
        {"Ends in a hyphen-", "Ends in a hyphen-"},
        {"Ends in an exclamation mark!", "Ends in an exclamation mark!"},
        {"Ends in a slash/", "Ends in a slash/."},
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Ends in a tab\t", "Ends in a tab\t"},
        {"Ends in a high byte \xC3\xA9", "Ends in a high byte \xC3\xA9."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message;
}

TEST(ErrorKinds, CarryTheirMessages) {
    EXPECT_EQ(EConvertError::notAnInteger(" 2 ").message(), "' 2 ' is not a valid integer value");
    // One below the 32-bit minimum, so an index narrowed to 32 bits would print another number.
    EXPECT_EQ(EStringListError::indexOutOfBounds(-2147483649LL).message(),
              "List index out of bounds (-2147483649)");
    EXPECT_EQ(EFOpenError::cannotOpen("/no/such file.txt").message(),
              "Cannot open file /no/such file.txt");
    EXPECT_EQ(EOutOfResources::unableToInsertLine().message(), "Unable to insert a line");
    EXPECT_EQ(EOutOfMemory().message(), "Out of memory");
    EXPECT_STREQ(EOutOfMemory().what(), "Out of memory");
}

} // namespace
} // namespace marbelin
