// Reading an Anki package: the newest collection in the archive, inflated where it is
// compressed, then each note turned into entries by its note type.
#include "decks/anki_reader.h"

#include "decks/anki_collection.h"
#include "decks/blank_text.h"
#include "decks/cloze.h"
#include "decks/html_text.h"
#include "decks/zip_archive.h"
#include "decks/zstd_stream.h"

#include <algorithm>

namespace marbelin::decks {

namespace {

constexpr char kFieldSeparator = '\x1F';

// The fields a card template's question names: plain references and the conditions
// ("{{#Field}}" shows its part only when the field is filled, "{{^Field}}" only when empty).
struct TemplateFields {
    std::vector<std::string_view> shown, whenFilled, whenEmpty;
};

TemplateFields fieldsOf(std::string_view format) {
    TemplateFields fields;
    for (std::size_t pos = format.find("{{"); pos != format.npos; pos = format.find("{{", pos)) {
        const std::size_t end = format.find("}}", pos + 2);
        if (end == format.npos)
            break;
        std::string_view name =
            withoutBlanksAtEnds(format.substr(pos + 2, end - pos - 2), kSpacesTabsAndLineFeeds);
        pos = end + 2;
        if (name.empty() || name[0] == '/' || name[0] == '!')
            continue;
        if (name[0] == '#' || name[0] == '^') {
            (name[0] == '#' ? fields.whenFilled : fields.whenEmpty)
                .push_back(withoutBlanksAtEnds(name.substr(1), kSpacesTabsAndLineFeeds));
            continue;
        }
        // Filters come before the field's name: "type:Back", "cloze:Text", "hint:Extra".
        const std::size_t colon = name.rfind(':');
        fields.shown.push_back(withoutBlanksAtEnds(
            colon == name.npos ? name : name.substr(colon + 1), kSpacesTabsAndLineFeeds));
    }
    return fields;
}

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What the reader needs of a note type, worked out once for all its notes.
struct Kind {
    bool cloze = false;
    std::size_t clozeField = 0; // the field a cloze card's question holds
    // The cards that ask the second field instead of the first, with their conditions.
    std::vector<TemplateFields> reverse;
    const AnkiNoteType* type = nullptr;
};

Kind kindOf(const AnkiNoteType& type) {
    Kind kind;
    kind.type = &type;
    kind.cloze = type.cloze;
    if (type.cloze) {
        // The field the first template asks with its cloze filter; the first field otherwise.
        if (!type.questionFormats.empty()) {
            const std::string_view format = type.questionFormats.front();
            const std::size_t at = format.find("{{cloze:");
            if (at != format.npos) {
                const std::size_t end = format.find("}}", at);
                const std::string_view name = withoutBlanksAtEnds(
                    format.substr(at + 8, end == format.npos ? 0 : end - at - 8),
                    kSpacesTabsAndLineFeeds);
                const auto it = std::find(type.fieldNames.begin(), type.fieldNames.end(), name);
                if (it != type.fieldNames.end())
                    kind.clozeField = static_cast<std::size_t>(it - type.fieldNames.begin());
            }
        }
        return kind;
    }
    if (type.fieldNames.size() < 2)
        return kind;
    for (std::size_t t = 1; t < type.questionFormats.size(); ++t) {
        TemplateFields fields = fieldsOf(type.questionFormats[t]);
        if (contains(fields.shown, type.fieldNames[1]) &&
            !contains(fields.shown, type.fieldNames[0]))
            kind.reverse.push_back(std::move(fields));
    }
    return kind;
}

// The note's fields, split at 0x1F.
void splitFields(std::string_view stored, std::vector<std::string_view>& fields) {
    fields.clear();
    for (std::size_t pos = 0;;) {
        const std::size_t end = stored.find(kFieldSeparator, pos);
        fields.push_back(stored.substr(pos, end == stored.npos ? stored.npos : end - pos));
        if (end == stored.npos)
            break;
        pos = end + 1;
    }
}

// Whether a reverse card's conditions hold for this note.
bool conditionsHold(const TemplateFields& card, const AnkiNoteType& type,
                    const std::vector<std::string_view>& fields) {
    auto filled = [&](std::string_view name) {
        const auto it = std::find(type.fieldNames.begin(), type.fieldNames.end(), name);
        const auto at = static_cast<std::size_t>(it - type.fieldNames.begin());
        return at < fields.size() && !onlyBlanks(fields[at], kSpacesTabsAndLineFeeds);
    };
    return std::all_of(card.whenFilled.begin(), card.whenFilled.end(), filled) &&
           std::none_of(card.whenEmpty.begin(), card.whenEmpty.end(), filled);
}

// Turns notes into entries, reusing its buffers for the whole collection.
class NoteReader {
  public:
    NoteReader(const std::unordered_map<std::int64_t, AnkiNoteType>& types, EntrySink& sink)
        : sink_(sink) {
        for (const auto& [id, type] : types)
            kinds_.emplace(id, kindOf(type));
    }

    void note(std::int64_t typeId, std::string_view stored) {
        ++number_;
        splitFields(stored, fields_);
        const auto it = kinds_.find(typeId);
        // A note whose note type is missing is read as a standard one.
        const Kind& kind = it != kinds_.end() ? it->second : standard_;
        if (number_ == 1 && !kind.cloze && kind.type && kind.type->fieldNames.size() >= 2)
            info.columnNames.assign(kind.type->fieldNames.begin(),
                                    kind.type->fieldNames.begin() + 2);
        DeckEntry entry;
        entry.line = number_;
        if (kind.cloze) {
            entry.oneWay = true;
            const std::string_view field =
                bounded(kind.clozeField < fields_.size() ? fields_[kind.clozeField] : "", entry);
            // An image occlusion note hides parts of a picture: its deletions are shapes, with
            // nothing to type. It is handed on with no question, so it is left out and said so.
            if (field.find("{{c") != field.npos && field.find("image-occlusion:") != field.npos) {
                sink_.entry(entry);
                return;
            }
            const ClozeText cloze(field);
            if (cloze.numbers().empty()) {
                entry.question = htmlToText(field, true, question_);
                sink_.entry(entry);
                return;
            }
            for (unsigned n : cloze.numbers()) {
                cloze.card(n, questionHtml_, answerHtml_);
                entry.question = htmlToText(questionHtml_, true, question_);
                entry.answer = htmlToText(answerHtml_, true, answer_);
                sink_.entry(entry);
            }
            return;
        }
        entry.question = htmlToText(bounded(fields_[0], entry), true, question_);
        entry.answer =
            htmlToText(bounded(fields_.size() > 1 ? fields_[1] : "", entry), true, answer_);
        for (const TemplateFields& card : kind.reverse)
            entry.bothWays = entry.bothWays || conditionsHold(card, *kind.type, fields_);
        sink_.entry(entry);
    }

    AnkiDeckInfo info;

  private:
    // A field past kLongestField is cut there and its entry marked too long.
    static std::string_view bounded(std::string_view field, DeckEntry& entry) {
        if (field.size() <= kLongestField)
            return field;
        entry.tooLong = true;
        return field.substr(0, kLongestField);
    }

    EntrySink& sink_;
    std::unordered_map<std::int64_t, Kind> kinds_;
    Kind standard_;
    std::size_t number_ = 0;
    std::vector<std::string_view> fields_;
    std::string questionHtml_, answerHtml_, question_, answer_;
};

// The package format's version in the "meta" member (a protocol-buffer message whose field 1
// is the version), or 0 when it has none.
unsigned packageVersion(std::string_view meta) {
    if (meta.size() >= 2 && meta[0] == '\x08' && !(meta[1] & 0x80))
        return static_cast<unsigned char>(meta[1]);
    return 0;
}

} // namespace

AnkiDeckInfo readAnkiCollection(std::string& database, EntrySink& sink) {
    AnkiCollection collection(database);
    const auto types = collection.noteTypes();
    NoteReader reader(types, sink);
    collection.forEachNote(
        [&](std::int64_t type, std::string_view fields) { reader.note(type, fields); });
    return std::move(reader.info);
}

AnkiDeckInfo readAnkiPackage(std::string_view bytes, EntrySink& sink, std::size_t limit) {
    const ZipArchive zip(bytes);
    // Version 3 and later store only the compressed collection: the others hold the stub.
    const unsigned version = zip.has("meta") ? packageVersion(zip.read("meta", 4096)) : 0;
    std::string database;
    if (zip.has("collection.anki21b"))
        database = inflateZstd(zip.read("collection.anki21b", limit), limit);
    else if (version >= 3)
        throw DeckFormatError(0, N_("the Anki package holds no collection"));
    else if (zip.has("collection.anki21"))
        database = zip.read("collection.anki21", limit);
    else if (zip.has("collection.anki2"))
        database = zip.read("collection.anki2", limit);
    else
        throw DeckFormatError(0, N_("the Anki package holds no collection"));
    return readAnkiCollection(database, sink);
}

} // namespace marbelin::decks
