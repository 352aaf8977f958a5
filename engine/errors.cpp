#include "errors.h"

namespace marbelin {

EConvertError EConvertError::notAnInteger(const std::string& text) {
    return EConvertError("'" + text + "' is not a valid integer value");
}

EStringListError EStringListError::indexOutOfBounds(std::int64_t index) {
    return EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

EFOpenError EFOpenError::cannotOpen(const std::string& fileName) {
    return EFOpenError("Cannot open file " + fileName);
}

EOutOfResources EOutOfResources::unableToInsertLine() {
    return EOutOfResources("Unable to insert a line");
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
