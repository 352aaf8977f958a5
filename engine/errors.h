#pragma once
// The error kinds the drill can meet, each with the message text the user sees.
// Handlers raise them and never catch them; the window's single error report shows them.
#include "engine/messages.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace marbelin {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// Text in "Skip" that is not an integer.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
    // "'TEXT' is not a valid integer value", TEXT (UTF-8) quoted whole up to 1024 bytes; a
    // longer one is cut there, at the start of a character, and followed by an ellipsis.
    static EConvertError notAnInteger(std::string_view text);
};

// A question number that names no question.
class EStringListError : public Exception {
  public:
    using Exception::Exception;
    static EStringListError indexOutOfBounds(std::int64_t index);
};

// A quiz file that cannot be opened for reading.
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
    static EFOpenError cannotOpen(const std::string& fileName);
};

// A deck that is not what its file name says (broken XML, an unbalanced quote): the reader's
// own message, with the line it names (0: none).
class EDeckError : public Exception {
  public:
    using Exception::Exception;
    // "Cannot read FILE, line N: MESSAGE", or "Cannot read FILE: MESSAGE" without a line, in the
    // user's language; message is already in it.
    static EDeckError cannotRead(const std::string& fileName, std::size_t line,
                                 const std::string& message);
};

// A list that refuses a further line.
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
    static EOutOfResources unableToInsertLine();
};

// Memory ran out. Its message is short enough to be held without allocating, so it can
// always be raised.
class EOutOfMemory : public Exception {
  public:
    static constexpr const char* kEnglish = N_("Out of memory");
    EOutOfMemory() : Exception(text()) {}

  private:
    static std::string text() noexcept;
};

// Runs work and turns memory running out inside it (std::bad_alloc, or std::length_error for
// a size no container can hold) into EOutOfMemory, so that every caller of the engine sees
// one error for it wherever it arose.
template <typename Work> decltype(auto) orOutOfMemory(Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
}

// The full stop errorBoxText() appends, as the language writes it ("。" in Chinese and
// Japanese).
inline constexpr const char* kFullStop =
    // TRANSLATORS: the full stop that ends the text of an error box, after the message.
    NC_("full stop", ".");

// The text the error box shows: the language's full stop is appended unless the message is
// empty, already ends in it or in an ideographic full stop, question or exclamation mark, or in
// a byte at or below '.' (a full stop, a blank, a closing parenthesis, ...).
std::string errorBoxText(const std::string& message);

} // namespace marbelin
