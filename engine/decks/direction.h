#pragma once
// Which of a deck's columns the drill asks and which it answers. Plain data, below the engine:
// the readers collect the two columns a direction names; the engine resolves what the user
// asked for against the file and makes both ways out of two readings.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace marbelin::decks {

struct Direction {
    // 0-based columns: of a delimited file its card fields, of a KVTML file its identifiers
    // (with one identifier: 0 the entry's comment, 1 its word).
    std::size_t ask = 0;
    std::size_t answer = 1;
    // Each entry gives two questions: all of them asked as above first, then all the other way.
    bool bothWays = false;

    // The same direction with the two columns swapped: the second reading of both ways.
    Direction reversed() const { return {answer, ask, bothWays}; }
    bool operator==(const Direction&) const = default;
};

// The 0-based column a column number names as people write it: digits alone, at most
// maxDigits of them, from 1. Nothing for anything else (blanks, a sign, 0).
constexpr std::optional<std::size_t> columnOfNumber(std::string_view digits,
                                                    std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    std::size_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (n == 0)
        return std::nullopt;
    return n - 1;
}

// A direction as the user says it, before the file is known (deck_direction.h reads it from
// the command line and resolves it against a file). Nothing given: the file's first direction.
struct DirectionRequest {
    bool reverse = false;
    bool bothWays = false;
    // Each a column number from 1, or a KVTML language's name or locale, as the user wrote it.
    std::optional<std::string> ask, answer;

    bool given() const { return reverse || bothWays || ask || answer; }
};

} // namespace marbelin::decks
