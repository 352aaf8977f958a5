#include "errors.h"

namespace marbelin {

// Building a message needs memory too: should it run out, the error raised is EOutOfMemory.

namespace {

// The most bytes of typed text quoted in a message: the message stays one a box shows at once
// and keeps its end, whatever was typed.
constexpr std::size_t kQuotedBytes = 1024;

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

EConvertError EConvertError::notAnInteger(std::string_view text) {
    return orOutOfMemory([&] {
        std::string message = "'";
        if (text.size() <= kQuotedBytes) {
            message.append(text);
        } else {
            // Typed text is UTF-8: the cut backs up to the start of the character it would split.
            std::size_t end = kQuotedBytes;
            for (int backed = 0; backed < 3 && end > 0 && isUtf8Continuation(text[end]); ++backed)
                --end;
            message.append(text.substr(0, end));
            message += "\u2026";
        }
        message += "' is not a valid integer value";
        return EConvertError(std::move(message));
    });
}

EStringListError EStringListError::indexOutOfBounds(std::int64_t index) {
    return orOutOfMemory([&] {
        return EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    });
}

EFOpenError EFOpenError::cannotOpen(const std::string& fileName) {
    return orOutOfMemory([&] { return EFOpenError("Cannot open file " + fileName); });
}

EDeckError EDeckError::cannotRead(const std::string& fileName, std::size_t line,
                                  const std::string& message) {
    return orOutOfMemory([&] {
        if (line == 0)
            return EDeckError("Cannot read " + fileName + ": " + message);
        return EDeckError("Cannot read " + fileName + ", line " + std::to_string(line) + ": " +
                          message);
    });
}

EOutOfResources EOutOfResources::unableToInsertLine() {
    return orOutOfMemory([] { return EOutOfResources("Unable to insert a line"); });
}

std::string errorBoxText(const std::string& message) {
    if (message.empty())
        return message;
    // Compared as an unsigned byte: a lead byte of a multi-byte character is above '.'.
    if (static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

} // namespace marbelin
