// The KVTML reader: a streaming pass of expat over the file's bytes, keeping only the entry in
// hand. Nothing outside the bytes is ever read: no handler for external entities is installed
// (expat itself does no input), parameter entities are never parsed, and a file that declares
// any entity is refused at the declaration, so that expansion cannot be used to grow a small
// file into a large text.
//
// Text is handed on as the file holds it, blanks around it included, as KDE's programs read it
// (the sink decides what blanks mean for the drill); all the text inside an element counts,
// that of elements within it too.
#include "decks/kvtml_reader.h"

#include "decks/ascii_case.h"
#include "decks/shown_name.h"

#include <expat.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace marbelin::decks {
namespace {

// Expat is fed slices of this size, so that it never copies the file whole.
constexpr std::size_t kSlice = 1 << 20;
// A deck nests five or six elements deep; a file nesting far deeper is not a deck.
constexpr int kDeepestNesting = 256;
// Text is handed on by expat as it comes, but a single piece of markup (a tag with its
// attributes, a comment) is held whole until it ends. None in a deck comes near this.
constexpr std::size_t kLongestMarkup = 4 * kSlice;
// The pattern of a message that is expat's own text, as it is: nothing to translate.
constexpr const char* kExpatMessage = "%1";
// The longest element or entity name a message quotes whole.
constexpr std::size_t kLongestShownName = 40;

bool isName(const XML_Char* name, const char* wanted) {
    return std::strcmp(name, wanted) == 0;
}

const XML_Char* attribute(const XML_Char** attributes, const char* wanted) {
    for (const XML_Char** a = attributes; *a; a += 2)
        if (isName(a[0], wanted))
            return a[1];
    return nullptr;
}

// One field of the entry in hand: its text, collected up to kLongestField.
struct Field {
    std::string text;
    bool tooLong = false;

    void clear() {
        text.clear();
        tooLong = false;
        afterCr_ = false;
    }
    // Expat turns the file's own line ends into LF; a CR written as a character reference (with
    // an LF after it or not) is a line break too.
    void append(const XML_Char* s, int length) {
        auto n = static_cast<std::size_t>(length);
        if (afterCr_ && n > 0 && s[0] == '\n')
            ++s, --n;
        afterCr_ = false;
        while (const void* found = n ? std::memchr(s, '\r', n) : nullptr) {
            const auto before = static_cast<std::size_t>(static_cast<const XML_Char*>(found) - s);
            appendBytes(s, before);
            appendBytes("\n", 1);
            s += before + 1;
            n -= before + 1;
            if (n == 0)
                afterCr_ = true;
            else if (s[0] == '\n')
                ++s, --n;
        }
        appendBytes(s, n);
    }

  private:
    void appendBytes(const XML_Char* s, std::size_t n) {
        if (tooLong)
            return; // the rest of a field that is cut
        const std::size_t room = kLongestField - text.size();
        if (n <= room)
            return void(text.append(s, n));
        // Cut at a character's start, so that even a cut field is UTF-8.
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
            --cut;
        tooLong = true;
        text.append(s, cut);
    }

    bool afterCr_ = false;
};

// An encoding expat does not know itself: an 8-bit set that glibc converts, as a table of the
// 256 bytes. A set of several bytes a character is refused here, and one that moves ASCII's
// characters (EBCDIC) by expat.
class EightBitSets {
  public:
    static int XMLCALL handler(void* data, const XML_Char* name, XML_Encoding* info) {
        // For the message, if expat cannot use it: bounded, as the file may give megabytes, and
        // as long as the checker quotes a field.
        *static_cast<std::string*>(data) = shownName(name, 80);
        return fillMap(name, info->map) ? XML_STATUS_OK : XML_STATUS_ERROR;
    }

  private:
    static bool fillMap(const char* name, int* map) {
        // Only a plain charset name reaches iconv: never a path, never a "//" suffix.
        const std::size_t length = std::strlen(name);
        if (length == 0 || length > 40)
            return false;
        for (const char* c = name; *c; ++c)
            if (!isAsciiLetter(*c) && !isAsciiDigit(*c) && !std::strchr("-_.:", *c))
                return false;
        const iconv_t cd = ::iconv_open("UTF-32LE", name);
        if (cd == reinterpret_cast<iconv_t>(-1))
            return false;
        bool eightBit = true;
        for (int byte = 0; byte < 256 && eightBit; ++byte) {
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char in = static_cast<char>(byte);
            unsigned char out[8];
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1, outLeft = sizeof out;
            const std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            if (done == static_cast<std::size_t>(-1) && errno == EINVAL) {
                eightBit = false; // the first byte of a longer character
            } else if (done == static_cast<std::size_t>(-1) || sizeof out - outLeft != 4) {
                map[byte] = -1; // a byte the set leaves undefined
            } else {
                map[byte] = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
            }
        }
        ::iconv_close(cd);
        return eightBit;
    }
};

// Walks the elements of one file and hands on each entry as it ends.
class KvtmlParse {
  public:
    KvtmlParse(EntrySink& sink, const ColumnChooser& choose)
        : sink_(sink), choose_(choose), parser_(XML_ParserCreate(nullptr), XML_ParserFree) {
        if (!parser_)
            throw std::bad_alloc();
        XML_Parser p = parser_.get();
        XML_SetUserData(p, this);
        XML_SetElementHandler(p, &KvtmlParse::onStart, &KvtmlParse::onEnd);
        XML_SetCharacterDataHandler(p, &KvtmlParse::onText);
        XML_SetEntityDeclHandler(p, &KvtmlParse::onEntityDeclaration);
        XML_SetSkippedEntityHandler(p, &KvtmlParse::onSkippedEntity);
        XML_SetUnknownEncodingHandler(p, &EightBitSets::handler, &otherEncoding_);
        XML_SetXmlDeclHandler(p, &KvtmlParse::onDeclaration);
        XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    }

    void run(std::string_view bytes) {
        bytes_ = bytes;
        XML_Parser p = parser_.get();
        std::size_t fed = 0;
        do {
            const std::size_t n = std::min(kSlice, bytes.size() - fed);
            const bool last = fed + n == bytes.size();
            if (XML_Parse(p, bytes.data() + fed, static_cast<int>(n), last) != XML_STATUS_OK)
                fail();
            fed += n;
            const XML_Index parsed = XML_GetCurrentByteIndex(p);
            if (!last && parsed >= 0 && fed - static_cast<std::size_t>(parsed) > kLongestMarkup)
                throw DeckFormatError(XML_GetCurrentLineNumber(p),
                                      N_("a tag or comment runs on for more than %1 MB"),
                                      {std::to_string(kLongestMarkup >> 20)});
        } while (fed < bytes.size());
        if (error_) // a handler's error, should expat have finished all the same
            std::rethrow_exception(error_);
        // A file without entries has its columns checked all the same.
        chooseColumns();
    }

  private:
    enum class Column { None, Question, Answer };
    // Where the walk is in the file's structure. Only these places matter; inside anything
    // else the walk just counts depth.
    enum class Place {
        Outside,
        Root,
        Identifiers,
        Identifier,
        Entries,
        Entry,
        Translation,
        OldEntry
    };

    static KvtmlParse& of(void* data) { return *static_cast<KvtmlParse*>(data); }

    // A handler must not let an exception pass through expat's C frames: it stops the parser
    // and the exception is raised again once XML_Parse has returned.
    template <typename F> void guarded(F&& f) {
        if (stopped_)
            return;
        try {
            f();
        } catch (...) {
            stop(std::current_exception());
        }
    }
    void stop(std::exception_ptr error) {
        error_ = std::move(error);
        stopped_ = true;
        XML_StopParser(parser_.get(), XML_FALSE);
    }
    void stop(const char* pattern, std::vector<std::string> args = {}) {
        stop(std::make_exception_ptr(
            DeckFormatError(XML_GetCurrentLineNumber(parser_.get()), pattern, std::move(args))));
    }

    [[noreturn]] void fail() {
        if (error_)
            std::rethrow_exception(error_);
        XML_Parser p = parser_.get();
        const XML_Error code = XML_GetErrorCode(p);
        if (code == XML_ERROR_UNKNOWN_ENCODING && !otherEncoding_.empty())
            throw DeckFormatError(
                XML_GetCurrentLineNumber(p),
                // TRANSLATORS: %1 the name of a character set, as the file gives it.
                N_("the encoding \"%1\" is not supported: only UTF-8, UTF-16 and 8-bit sets that "
                   "extend ASCII"),
                {otherEncoding_});
        // Expat's own message stays English: expat has no catalogue of its own.
        const char* pattern = kExpatMessage;
        if (code == XML_ERROR_INVALID_TOKEN && notUtf8At(XML_GetCurrentByteIndex(p)))
            pattern = declaredEncoding_.empty()
                          // TRANSLATORS: %1 the XML parser's own message, in English.
                          ? N_("%1: the text is not UTF-8, and the file names no other encoding")
                          // TRANSLATORS: %1 the XML parser's own message, in English.
                          : N_("%1: the text is not UTF-8, though the file says it is");
        throw DeckFormatError(XML_GetCurrentLineNumber(p), pattern, {XML_ErrorString(code)});
    }

    // Whether the byte where expat stopped breaks UTF-8 in a file read as UTF-8: a file saved
    // in an 8-bit set without saying so is the common cause of an invalid token.
    bool notUtf8At(XML_Index index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= bytes_.size())
            return false;
        if (!declaredEncoding_.empty() && !equalsIgnoringAsciiCase(declaredEncoding_, "UTF-8"))
            return false;
        if (bytes_.size() >= 2 &&
            (bytes_[0] == '\0' || bytes_[1] == '\0' || bytes_.substr(0, 2) == "\xFF\xFE" ||
             bytes_.substr(0, 2) == "\xFE\xFF"))
            return false; // UTF-16
        const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data()) + index;
        const std::size_t left = bytes_.size() - static_cast<std::size_t>(index);
        if (b[0] < 0x80)
            return false;
        const std::size_t length = b[0] >= 0xF0 ? 4 : b[0] >= 0xE0 ? 3 : b[0] >= 0xC0 ? 2 : 0;
        if (length == 0 || b[0] == 0xC0 || b[0] == 0xC1 || b[0] > 0xF4 || left < length)
            return true;
        for (std::size_t i = 1; i < length; ++i)
            if ((b[i] & 0xC0) != 0x80)
                return true;
        // Overlong forms and surrogates: expat refuses them as well.
        return (b[0] == 0xE0 && b[1] < 0xA0) || (b[0] == 0xED && b[1] >= 0xA0) ||
               (b[0] == 0xF0 && b[1] < 0x90) || (b[0] == 0xF4 && b[1] >= 0x90);
    }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        KvtmlParse& self = of(data);
        self.guarded([&] { self.start(name, attributes); });
    }
    static void XMLCALL onDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
        if (encoding)
            of(data).declaredEncoding_ = encoding;
    }
    static void XMLCALL onEnd(void* data, const XML_Char* name) {
        KvtmlParse& self = of(data);
        self.guarded([&] { self.end(name); });
    }
    static void XMLCALL onText(void* data, const XML_Char* s, int length) {
        KvtmlParse& self = of(data);
        if (self.collecting_ && !self.stopped_)
            self.collecting_->append(s, length);
    }
    static void XMLCALL onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*) {
        KvtmlParse& self = of(data);
        self.guarded([&] { self.stop(N_("the file declares entities, which decks never need")); });
    }
    static void XMLCALL onSkippedEntity(void* data, const XML_Char* name, int parameter) {
        KvtmlParse& self = of(data);
        self.guarded([&] {
            // TRANSLATORS: %1 an entity as the file names it: "&name;" or "%name;".
            self.stop(N_("the file uses the entity %1, which it does not declare"),
                      {(parameter ? "%" : "&") + shownName(name, kLongestShownName) + ";"});
        });
    }

    void start(const XML_Char* name, const XML_Char** attributes) {
        if (++depth_ > kDeepestNesting)
            return stop(N_("elements nest more than %1 deep"), {std::to_string(kDeepestNesting)});
        if (depth_ != placeDepth_ + 1)
            return; // inside something that does not matter, or inside a field
        switch (place_) {
        case Place::Outside:
            if (!isName(name, "kvtml"))
                return stop(N_("not a KVTML file: its root element is <%1>"),
                            {shownName(name, kLongestShownName)});
            return enter(Place::Root);
        case Place::Root:
            if (isName(name, "identifiers"))
                return enter(Place::Identifiers);
            if (isName(name, "entries"))
                return enter(Place::Entries);
            if (isName(name, "e"))
                return startOldEntry();
            return;
        case Place::Identifiers:
            if (isName(name, "identifier"))
                addIdentifier(attribute(attributes, "id"));
            return;
        case Place::Identifier:
            // The first <name> and <locale> name the language.
            if (isName(name, "name") && !sawName_) {
                sawName_ = true;
                collect(&identifierName_);
            } else if (isName(name, "locale") && !sawLocale_) {
                sawLocale_ = true;
                collect(&identifierLocale_);
            }
            return;
        case Place::Entries:
            if (isName(name, "entry"))
                startEntry();
            return;
        case Place::Entry:
            if (isName(name, "translation"))
                startTranslation(attribute(attributes, "id"));
            return;
        case Place::Translation:
            // The first <text> and <comment> count, with all the text inside them.
            if (translationColumn_ == Column::None)
                return;
            if (isName(name, "text") && !sawText_) {
                sawText_ = true;
                collect(byComment_ || translationColumn_ == Column::Answer ? &answer_ : &question_);
            } else if (isName(name, "comment") && byComment_ && !sawComment_) {
                sawComment_ = true;
                collect(&question_);
            }
            return;
        case Place::OldEntry:
            if (isName(name, "o") && !sawOriginal_) {
                sawOriginal_ = true;
                if (const XML_Char* remark = attribute(attributes, "r"))
                    remark_.append(remark, static_cast<int>(std::strlen(remark)));
                collect(&question_);
            } else if (isName(name, "t") && !sawTranslation_) {
                sawTranslation_ = true;
                collect(&answer_);
            }
            return;
        }
    }

    void end(const XML_Char*) {
        if (collecting_ && depth_ == collectDepth_)
            collecting_ = nullptr;
        if (depth_ == placeDepth_) {
            if (place_ == Place::Entry)
                handOn(false);
            else if (place_ == Place::OldEntry)
                handOn(true);
            else if (place_ == Place::Identifier)
                endIdentifier();
            leave();
        }
        --depth_;
    }

    void enter(Place place) {
        place_ = place;
        placeDepth_ = depth_;
    }
    // Each place is one element deeper than the place it is in, and is in only one kind.
    void leave() {
        switch (place_) {
        case Place::Root:
            place_ = Place::Outside;
            break;
        case Place::Identifiers:
        case Place::Entries:
        case Place::OldEntry:
            place_ = Place::Root;
            break;
        case Place::Identifier:
            place_ = Place::Identifiers;
            break;
        case Place::Entry:
            place_ = Place::Entries;
            break;
        case Place::Translation:
            place_ = Place::Entry;
            break;
        case Place::Outside:
            break;
        }
        --placeDepth_;
    }

    void collect(Field* field) {
        collecting_ = field;
        collectDepth_ = depth_;
    }

    void addIdentifier(const XML_Char* id) {
        // Identifiers after the entries have begun come too late to be columns.
        if (chosen_)
            return;
        enter(Place::Identifier);
        identifierName_.clear();
        identifierLocale_.clear();
        sawName_ = sawLocale_ = false;
        if (ids_.size() < kMostIdentifiers)
            ids_.emplace_back(id ? id : "");
        ++identifiers_;
    }

    void endIdentifier() {
        if (identifiers_ > kMostIdentifiers)
            return;
        auto cut = [](const Field& field) {
            std::string text = field.text.substr(0, kLongestIdentifierText);
            if (field.text.size() > kLongestIdentifierText)
                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                    text.pop_back();
            return text;
        };
        identifierTexts_.push_back({cut(identifierName_), cut(identifierLocale_)});
    }

    // Once, when the identifiers are all known: the direction, and the ids of its two columns.
    void chooseColumns() {
        if (chosen_)
            return;
        chosen_ = true;
        // Identifiers without an id still count as languages, named as the file names them.
        identifierTexts_.resize(ids_.size());
        if (choose_)
            direction_ = choose_(identifierTexts_);
        // With no identifiers (a file written by hand), the translations "0", "1", ... are the
        // columns.
        auto idOf = [&](std::size_t column) {
            if (identifiers_ == 0)
                return std::to_string(column);
            return column < ids_.size() ? ids_[column] : std::string();
        };
        byComment_ = identifiers_ == 1;
        // Reading by comment gives the two columns in their first order; they are swapped as
        // the entry is handed on.
        swapped_ = byComment_ && direction_.ask == 1 && direction_.answer == 0;
        columnIds_[0] = byComment_ ? ids_[0] : idOf(direction_.ask);
        columnIds_[1] = byComment_ ? std::string() : idOf(direction_.answer);
    }

    void startEntry() {
        chooseColumns();
        enter(Place::Entry);
        entryLine_ = XML_GetCurrentLineNumber(parser_.get());
        question_.clear();
        answer_.clear();
        sawQuestion_ = sawAnswer_ = false;
    }

    void startTranslation(const XML_Char* id) {
        enter(Place::Translation);
        translationColumn_ = Column::None;
        sawText_ = sawComment_ = false;
        if (!id)
            return;
        // The first translation of each column counts; a repeated one is ignored.
        if (columnIds_[0] == id && !sawQuestion_) {
            sawQuestion_ = true;
            translationColumn_ = Column::Question;
        } else if (!byComment_ && columnIds_[1] == id && !sawAnswer_) {
            sawAnswer_ = true;
            translationColumn_ = Column::Answer;
        }
    }

    void startOldEntry() {
        chooseColumns();
        enter(Place::OldEntry);
        entryLine_ = XML_GetCurrentLineNumber(parser_.get());
        question_.clear();
        answer_.clear();
        remark_.clear();
        sawOriginal_ = sawTranslation_ = false;
    }

    void handOn(bool old) {
        DeckEntry entry;
        entry.line = entryLine_;
        // An old file's word without a translation but with a remark is drilled as a newer
        // file's word with its comment: the remark asks, the word answers.
        if (old && answer_.text.empty() && !remark_.text.empty()) {
            std::swap(answer_, question_);
            std::swap(question_, remark_);
        }
        const bool swap = old ? oldSwapped_() : swapped_;
        entry.question = swap ? answer_.text : question_.text;
        entry.answer = swap ? question_.text : answer_.text;
        entry.tooLong = question_.tooLong || answer_.tooLong;
        sink_.entry(entry);
    }

    // A 1.x entry's two columns are <o> and <t>: the direction's columns 0 and 1.
    bool oldSwapped_() const { return direction_.ask == 1 && direction_.answer == 0; }

    EntrySink& sink_;
    const ColumnChooser& choose_;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
    std::exception_ptr error_;
    bool stopped_ = false;
    std::string otherEncoding_, declaredEncoding_;
    std::string_view bytes_;

    int depth_ = 0;
    Place place_ = Place::Outside;
    int placeDepth_ = 0;
    Field* collecting_ = nullptr;
    int collectDepth_ = 0;

    std::size_t identifiers_ = 0;
    std::vector<std::string> ids_;                 // each identifier's id, in file order
    std::vector<KvtmlIdentifier> identifierTexts_; // and its name and locale
    Field identifierName_, identifierLocale_;
    bool sawName_ = false, sawLocale_ = false;
    bool chosen_ = false;  // the direction is chosen: the entries have begun
    bool swapped_ = false; // the columns are read in their first order and handed on swapped
    Direction direction_;
    std::string columnIds_[2];

    std::size_t entryLine_ = 0;
    Field question_, answer_, remark_;
    bool byComment_ = false, sawQuestion_ = false, sawAnswer_ = false;
    Column translationColumn_ = Column::None;
    bool sawText_ = false, sawComment_ = false;
    bool sawOriginal_ = false, sawTranslation_ = false;
};

} // namespace

void readKvtml(std::string_view bytes, EntrySink& sink, const ColumnChooser& choose) {
    KvtmlParse(sink, choose).run(bytes);
}

} // namespace marbelin::decks
