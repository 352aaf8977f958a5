#include "engine/errors.h"

#include "engine/messages.h"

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
        std::string message;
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
        return EConvertError(
            messages::format(messages::tr("'%1' is not a valid integer value"), {message}));
    });
}

EStringListError EStringListError::indexOutOfBounds(std::int64_t index) {
    return orOutOfMemory([&] {
        return EStringListError(messages::format(messages::tr("List index out of bounds (%1)"),
                                                 {std::to_string(index)}));
    });
}

EFOpenError EFOpenError::cannotOpen(const std::string& fileName) {
    return orOutOfMemory([&] {
        return EFOpenError(messages::format(messages::tr("Cannot open file %1"), {fileName}));
    });
}

EDeckError EDeckError::cannotRead(const std::string& fileName, std::size_t line,
                                  const std::string& message) {
    return orOutOfMemory([&] {
        if (line == 0) {
            // TRANSLATORS: %1 a file name, %2 why the file cannot be read as a deck.
            const char* pattern = messages::tr("Cannot read %1: %2");
            return EDeckError(messages::format(pattern, {fileName, message}));
        }
        // TRANSLATORS: %1 a file name, %2 a line number, %3 why it cannot be read as a deck.
        const char* pattern = messages::tr("Cannot read %1, line %2: %3");
        return EDeckError(messages::format(pattern, {fileName, std::to_string(line), message}));
    });
}

EOutOfResources EOutOfResources::unableToInsertLine() {
    return orOutOfMemory([] { return EOutOfResources(messages::tr("Unable to insert a line")); });
}

std::string EOutOfMemory::text() noexcept {
    // The English text fits the string itself; a translation that needs memory gives way to it.
    try {
        return messages::tr(kEnglish);
    } catch (...) {
        return kEnglish;
    }
}

std::string errorBoxText(const std::string& message) {
    if (message.empty())
        return message;
    const std::string_view stop = messages::tr(kFullStop);
    const std::string_view ends[] = {stop, "\u3002", "\uFF01", "\uFF1F"};
    for (const std::string_view end : ends)
        if (!end.empty() && message.size() >= end.size() &&
            message.compare(message.size() - end.size(), end.size(), end) == 0)
            return message;
    // Compared as an unsigned byte: a lead byte of a multi-byte character is above '.'.
    if (static_cast<unsigned char>(message.back()) > '.')
        return message + std::string(stop);
    return message;
}

} // namespace marbelin
