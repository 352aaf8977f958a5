#pragma once
// An Anki collection: the SQLite database inside a package, opened read-only from memory with
// SQLite's protections for files from strangers on. It knows the two table layouts Anki has
// written (the note types as JSON in the col table, and the notetypes, fields and templates
// tables of the current one) and hands on what the drill needs: note types and notes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marbelin::decks {

struct AnkiNoteType {
    std::vector<std::string> fieldNames; // in the order of the note's fields
    bool cloze = false;
    // The question side of each card template, in the templates' order.
    std::vector<std::string> questionFormats;
};

// The largest collection read: a package whose collection (inflated) is larger is refused.
inline constexpr std::size_t kLargestAnkiCollection = std::size_t{1} << 30;

// Owns the open database over database, which must outlive it; the bytes may be changed in
// place (a file in write-ahead-log mode is marked as one without, which reads the same).
// Raises DeckFormatError when the bytes are no SQLite database, when a table it reads is
// missing or is not a plain table (a view, a virtual table), or when reading fails: a damaged
// file, a schema that calls a function, more work than a database of this size needs.
class AnkiCollection {
  public:
    explicit AnkiCollection(std::string& database);
    ~AnkiCollection();
    AnkiCollection(const AnkiCollection&) = delete;
    AnkiCollection& operator=(const AnkiCollection&) = delete;

    // The note types by id.
    std::unordered_map<std::int64_t, AnkiNoteType> noteTypes();
    // Each note in the collection's order: its note type's id and its fields, as stored
    // (separated by the byte 0x1F). The views are valid during the call only.
    void forEachNote(const std::function<void(std::int64_t, std::string_view)>& note);

  private:
    struct Open;
    std::unique_ptr<Open> open_;
};

} // namespace marbelin::decks
