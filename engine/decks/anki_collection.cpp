// The collection's SQL, its note types in either layout, and the few protocol-buffer fields of
// the current layout's configuration blobs that say what a note type is.
#include "decks/anki_collection.h"

#include "decks/entry_sink.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace marbelin::decks {

namespace {

// Nesting of the note types' JSON beyond any Anki writes, checked before it is parsed.
constexpr std::size_t kDeepestJson = 64;
// The longest text or blob SQLite hands on: a field is kLongestField at most, so this bounds
// only the note types' JSON and the fields as stored.
constexpr int kLongestValue = 256 << 20;

DeckFormatError damaged(sqlite3* db) {
    // TRANSLATORS: %1 the database library's own message, in English.
    return DeckFormatError(0, N_("the Anki collection cannot be read: %1"),
                           {db ? sqlite3_errmsg(db) : "out of memory"});
}

// Work SQLite may do per byte of database: far more than reading every row needs, far less
// than a loop would take.
int stopWhenDone(void* budget) {
    auto& left = *static_cast<std::uint64_t*>(budget);
    return left == 0 ? 1 : (--left, 0);
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw damaged(db);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The next row; false when there is none.
    bool step() {
        const int status = sqlite3_step(statement_);
        if (status == SQLITE_ROW)
            return true;
        if (status == SQLITE_DONE)
            return false;
        throw damaged(db_);
    }
    std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
    std::string_view text(int column) {
        const auto* p = sqlite3_column_blob(statement_, column);
        const int n = sqlite3_column_bytes(statement_, column);
        return p ? std::string_view(static_cast<const char*>(p), static_cast<std::size_t>(n))
                 : std::string_view();
    }
    sqlite3_stmt* get() { return statement_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The protocol-buffer fields of a message, as far as they can be walked: number and value
// (varints as a number, length-delimited fields as bytes). A damaged message ends the walk.
template <typename Visit> void walkMessage(std::string_view message, Visit&& visit) {
    std::size_t pos = 0;
    auto varint = [&](std::uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64 && pos < message.size(); shift += 7) {
            const auto byte = static_cast<unsigned char>(message[pos++]);
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    };
    while (pos < message.size()) {
        std::uint64_t tag = 0, value = 0;
        if (!varint(tag))
            return;
        const auto number = tag >> 3;
        switch (tag & 7) {
        case 0:
            if (!varint(value))
                return;
            visit(number, value, std::string_view());
            break;
        case 1:
            if (message.size() - pos < 8)
                return;
            pos += 8;
            break;
        case 2:
            if (!varint(value) || value > message.size() - pos)
                return;
            visit(number, 0, message.substr(pos, static_cast<std::size_t>(value)));
            pos += static_cast<std::size_t>(value);
            break;
        case 5:
            if (message.size() - pos < 4)
                return;
            pos += 4;
            break;
        default:
            return;
        }
    }
}

// How deep arrays and objects nest in json, strings skipped.
std::size_t jsonDepth(std::string_view json) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

DeckFormatError badNoteTypes() {
    return DeckFormatError(0, N_("the note types of the Anki collection cannot be read"));
}

std::string textOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::int64_t integerOf(const nlohmann::json& value, std::int64_t otherwise) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        std::int64_t n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error == std::errc() && end == text.data() + text.size())
            return n;
    }
    return otherwise;
}

// The older layout: every note type in one JSON object, by id, in col.models.
std::unordered_map<std::int64_t, AnkiNoteType> noteTypesFromJson(std::string_view json) {
    if (jsonDepth(json) > kDeepestJson)
        throw badNoteTypes();
    const nlohmann::json models = nlohmann::json::parse(json, nullptr, false);
    if (!models.is_object())
        throw badNoteTypes();
    std::unordered_map<std::int64_t, AnkiNoteType> types;
    for (const auto& [key, model] : models.items()) {
        if (!model.is_object())
            continue;
        const std::int64_t id =
            integerOf(model.contains("id") ? model["id"] : nlohmann::json(key), integerOf(key, 0));
        AnkiNoteType type;
        type.cloze = model.contains("type") && integerOf(model["type"], 0) == 1;
        // Fields and templates by their "ord", where they give one; else as listed.
        auto inOrder = [](const nlohmann::json& list, const char* member) {
            std::multimap<std::int64_t, std::string> byOrd;
            if (list.is_array()) {
                std::int64_t at = 0;
                for (const auto& item : list) {
                    if (item.is_object())
                        byOrd.emplace(item.contains("ord") ? integerOf(item["ord"], at) : at,
                                      item.contains(member) ? textOf(item[member]) : "");
                    ++at;
                }
            }
            std::vector<std::string> out;
            for (auto& [ord, text] : byOrd)
                out.push_back(std::move(text));
            return out;
        };
        type.fieldNames =
            inOrder(model.contains("flds") ? model["flds"] : nlohmann::json(), "name");
        type.questionFormats =
            inOrder(model.contains("tmpls") ? model["tmpls"] : nlohmann::json(), "qfmt");
        types.emplace(id, std::move(type));
    }
    return types;
}

} // namespace

struct AnkiCollection::Open {
    sqlite3* db = nullptr;
    std::uint64_t budget = 0;
    bool tables = false; // the current layout: notetypes, fields and templates
    ~Open() { sqlite3_close(db); }

    // The object named name (in any case, as SQLite finds it) must be a plain table; raises
    // otherwise.
    void needTable(const char* name) {
        Statement find(db, "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        sqlite3_bind_text(find.get(), 1, name, -1, SQLITE_STATIC);
        if (!find.step() || find.text(0) != "table" || find.text(1).starts_with("CREATE VIRTUAL"))
            // TRANSLATORS: %1 the name of a table of the database, such as "notes".
            throw DeckFormatError(0, N_("the Anki collection has no table %1"), {name});
    }
    bool hasTable(const char* name) {
        Statement find(db, "SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        sqlite3_bind_text(find.get(), 1, name, -1, SQLITE_STATIC);
        return find.step();
    }
};

AnkiCollection::AnkiCollection(std::string& database) : open_(std::make_unique<Open>()) {
    // A database in write-ahead-log mode reads the same without its log, which a package never
    // holds; an in-memory database cannot be in that mode.
    if (database.size() >= 100 &&
        database.compare(0, 16, std::string_view("SQLite format 3\0", 16)) == 0) {
        if (database[18] == 2)
            database[18] = 1;
        if (database[19] == 2)
            database[19] = 1;
    }
    sqlite3*& db = open_->db;
    // One thread uses the connection: no mutexes.
    if (sqlite3_open_v2(":memory:", &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw damaged(db);
    // What SQLite advises for database files from strangers.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLongestValue);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    open_->budget = database.size() / 64 + 100'000;
    sqlite3_progress_handler(db, 1000, stopWhenDone, &open_->budget);
    auto* bytes = reinterpret_cast<unsigned char*>(database.data());
    const auto size = static_cast<sqlite3_int64>(database.size());
    if (sqlite3_deserialize(db, "main", bytes, size, size, SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK)
        throw damaged(db);
    // Nothing is ever written, not even a temporary file for a sort; SQLite may read the pages
    // where they lie in memory instead of copying them into its cache.
    const std::string mmap = "PRAGMA mmap_size = " + std::to_string(database.size());
    for (const char* pragma : {"PRAGMA query_only = 1", "PRAGMA temp_store = MEMORY",
                               "PRAGMA cell_size_check = 1", mmap.c_str()})
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw damaged(db);
    open_->needTable("notes");
    open_->tables = open_->hasTable("notetypes");
    if (open_->tables) {
        for (const char* table : {"notetypes", "fields", "templates"})
            open_->needTable(table);
    } else {
        open_->needTable("col");
    }
}

AnkiCollection::~AnkiCollection() = default;

std::unordered_map<std::int64_t, AnkiNoteType> AnkiCollection::noteTypes() {
    sqlite3* db = open_->db;
    if (!open_->tables) {
        Statement col(db, "SELECT models FROM col");
        if (!col.step())
            throw badNoteTypes();
        return noteTypesFromJson(col.text(0));
    }
    std::unordered_map<std::int64_t, AnkiNoteType> types;
    {
        Statement notetypes(db, "SELECT id, config FROM notetypes");
        while (notetypes.step()) {
            AnkiNoteType type;
            // Config field 1 is the kind: 1 for cloze.
            walkMessage(notetypes.text(1), [&](std::uint64_t n, std::uint64_t v, std::string_view) {
                if (n == 1)
                    type.cloze = v == 1;
            });
            types.emplace(notetypes.integer(0), std::move(type));
        }
    }
    Statement fields(db, "SELECT ntid, name FROM fields ORDER BY ntid, ord");
    while (fields.step())
        if (const auto it = types.find(fields.integer(0)); it != types.end())
            it->second.fieldNames.emplace_back(fields.text(1));
    Statement templates(db, "SELECT ntid, config FROM templates ORDER BY ntid, ord");
    while (templates.step())
        if (const auto it = types.find(templates.integer(0)); it != types.end()) {
            // Template config field 1 is the question's format.
            std::string format;
            walkMessage(templates.text(1),
                        [&](std::uint64_t n, std::uint64_t, std::string_view bytes) {
                            if (n == 1)
                                format = bytes;
                        });
            it->second.questionFormats.push_back(std::move(format));
        }
    return types;
}

void AnkiCollection::forEachNote(const std::function<void(std::int64_t, std::string_view)>& note) {
    Statement notes(open_->db, "SELECT mid, flds FROM notes ORDER BY id");
    while (notes.step())
        note(notes.integer(0), notes.text(1));
}

} // namespace marbelin::decks
