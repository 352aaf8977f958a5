#include "errors.h"

namespace marbelin {

// Building a message needs memory too: should it run out, the error raised is EOutOfMemory.

EConvertError EConvertError::notAnInteger(std::string_view text) {
    return orOutOfMemory([&] {
        std::string message = "'";
        message.append(text);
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
