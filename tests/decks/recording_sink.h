#pragma once
// A sink that keeps a copy of every entry a reader hands on, for the tests to compare.
#include "decks/entry_sink.h"

#include <ostream>
#include <string>
#include <vector>

namespace marbelin::decks::test {

struct Recorded {
    std::string question;
    std::string answer;
    std::size_t line = 0;
    bool tooLong = false;
    bool operator==(const Recorded&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Recorded& r) {
    return os << "{line " << r.line << ": \"" << r.question << "\" / \"" << r.answer << "\""
              << (r.tooLong ? ", too long" : "") << "}";
}

class RecordingSink : public EntrySink {
  public:
    void entry(const DeckEntry& e) override {
        entries.push_back({std::string(e.question), std::string(e.answer), e.line, e.tooLong});
    }
    std::vector<Recorded> entries;
};

} // namespace marbelin::decks::test
