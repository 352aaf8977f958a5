// Expat in namespace mode, separating a namespace from its local name with a byte no name can
// hold. Handlers never let an exception through expat's C frames: the first one stops the
// parser and is raised again once XML_Parse has returned.
#include "decks/xml_stream.h"

#include "decks/shown_name.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace marbelin::decks {

namespace {

constexpr char kSeparator = '\x01';
// Expat is fed slices of this size, so that it never copies the file whole.
constexpr std::size_t kSlice = 1 << 20;
// A sheet nests ten elements deep, a card file four; far deeper is no such file.
constexpr int kDeepestNesting = 256;
// A single piece of markup (a tag with its attributes) is held whole by expat until it ends.
constexpr std::size_t kLongestMarkup = 4 * kSlice;
constexpr const char* kExpatMessage = "%1";

// Expat gives a name as namespace, separator, local part, or as the local part alone when it has
// no namespace. The views point into expat's memory and hold only during the handler call.
XmlName split(const XML_Char* name) {
    const std::string_view all(name);
    const std::size_t at = all.find(kSeparator);
    if (at == all.npos)
        return {{}, all};
    return {all.substr(0, at), all.substr(at + 1)};
}

} // namespace

void CollectedText::append(std::string_view s) {
    // Once a text has been cut, later pieces are dropped, even short ones that would fit, so that
    // what is kept stays an unbroken beginning.
    if (tooLong)
        return;
    const std::size_t room = kLongestField - text.size();
    if (s.size() <= room)
        return void(text.append(s));
    std::size_t cut = room;
    // s[cut] is the first byte left out. While it continues a UTF-8 character, the cut moves back:
    // with room for 5 bytes, "abcdé" has its fifth and sixth bytes in "é", so "abcd" is kept.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    tooLong = true;
    text.append(s.substr(0, cut));
}

// The link between expat's C callbacks and the virtual handlers. It owns the expat parser, the
// first error raised, and one attribute list reused for every start tag.
struct XmlStream::Parser {
    XML_Parser p = nullptr;
    XmlStream* owner = nullptr;
    std::exception_ptr error;
    bool stopped = false;
    std::vector<XmlAttribute> attributes;

    ~Parser() {
        if (p)
            XML_ParserFree(p);
    }

    template <typename F> void guarded(F&& f) {
        // Expat may still make a few calls after XML_StopParser; ignoring them keeps the first
        // error from being replaced.
        if (stopped)
            return;
        try {
            f();
        } catch (...) {
            stop(std::current_exception());
        }
    }
    void stop(std::exception_ptr e) {
        error = std::move(e);
        stopped = true;
        // XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error and
        // parse() raises the stored exception.
        XML_StopParser(p, XML_FALSE);
    }
    // Records the error without throwing, so a caller must return by itself. The line is taken
    // now, while expat still stands at the offending place.
    void fail(const char* pattern, std::vector<std::string> args = {}) {
        stop(
            std::make_exception_ptr(DeckFormatError(owner->errorLine(), pattern, std::move(args))));
    }

    static Parser& of(void* data) { return *static_cast<Parser*>(data); }

    static void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
        Parser& self = of(data);
        self.guarded([&] {
            // Counted before start() and taken back only after end(), so both see the same depth
            // for one element. Subclasses rely on this to recognise the end of what they opened;
            // the root has depth 1.
            if (++self.owner->depth_ > kDeepestNesting)
                return self.fail(N_("elements nest more than %1 deep"),
                                 {std::to_string(kDeepestNesting)});
            self.attributes.clear();
            // Expat passes names and values alternately, closed by a null pointer.
            for (const XML_Char** a = attrs; *a; a += 2)
                self.attributes.push_back({split(a[0]), a[1]});
            self.owner->start(split(name), self.attributes);
        });
    }
    static void XMLCALL onEnd(void* data, const XML_Char* name) {
        Parser& self = of(data);
        self.guarded([&] {
            self.owner->end(split(name));
            --self.owner->depth_;
        });
    }
    // The characters are not null-terminated, and expat may deliver one text in several calls, so
    // a subclass has to join them.
    static void XMLCALL onText(void* data, const XML_Char* s, int length) {
        Parser& self = of(data);
        self.guarded(
            [&] { self.owner->text(std::string_view(s, static_cast<std::size_t>(length))); });
    }
    static void XMLCALL onEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*) {
        Parser& self = of(data);
        self.guarded([&] { self.fail(N_("the file declares entities, which decks never need")); });
    }
    // Expat itself refuses an undeclared entity in a plain document; it reports one as skipped
    // where a DTD it has not read might have declared it.
    static void XMLCALL onSkippedEntity(void* data, const XML_Char* name, int parameter) {
        Parser& self = of(data);
        self.guarded([&] {
            self.fail(N_("the file uses the entity %1, which it does not declare"),
                      {(parameter ? "%" : "&") + shownName(name, 40) + ";"});
        });
    }
};

XmlStream::XmlStream(bool linesCount)
    : parser_(std::make_unique<Parser>()), linesCount_(linesCount) {
    const XML_Char separator[] = {kSeparator, '\0'};
    parser_->p = XML_ParserCreateNS(nullptr, separator[0]);
    if (!parser_->p)
        throw std::bad_alloc();
    parser_->owner = this;
    XML_Parser p = parser_->p;
    // The callbacks get the Parser, not the XmlStream; of() casts back to exactly this type.
    XML_SetUserData(p, parser_.get());
    XML_SetElementHandler(p, &Parser::onStart, &Parser::onEnd);
    XML_SetCharacterDataHandler(p, &Parser::onText);
    XML_SetEntityDeclHandler(p, &Parser::onEntityDeclaration);
    XML_SetSkippedEntityHandler(p, &Parser::onSkippedEntity);
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream() = default;

std::size_t XmlStream::line() const {
    return XML_GetCurrentLineNumber(parser_->p);
}

std::size_t XmlStream::errorLine() const {
    return linesCount_ ? line() : 0;
}

const XmlAttribute* XmlStream::find(const std::vector<XmlAttribute>& attributes,
                                    std::string_view space, std::string_view local) {
    for (const XmlAttribute& a : attributes)
        if (a.name.is(space, local))
            return &a;
    return nullptr;
}

const XmlAttribute* XmlStream::findLocal(const std::vector<XmlAttribute>& attributes,
                                         std::string_view local) {
    for (const XmlAttribute& a : attributes)
        if (a.name.local == local)
            return &a;
    return nullptr;
}

// Good for one document: the expat parser is not reset, so a second call would find it finished.
void XmlStream::parse(std::string_view bytes) {
    XML_Parser p = parser_->p;
    std::size_t fed = 0;
    // The body runs once even for empty input, so that expat is told of the end and reports the
    // missing root element.
    do {
        const std::size_t n = std::min(kSlice, bytes.size() - fed);
        const bool last = fed + n == bytes.size();
        if (XML_Parse(p, bytes.data() + fed, static_cast<int>(n), last) != XML_STATUS_OK) {
            // A handler's own error comes first, since expat would only say that parsing was
            // aborted.
            if (parser_->error)
                std::rethrow_exception(parser_->error);
            // Expat's own message stays English: expat has no catalogue of its own.
            throw DeckFormatError(errorLine(), kExpatMessage,
                                  {XML_ErrorString(XML_GetErrorCode(p))});
        }
        fed += n;
        const XML_Index parsed = XML_GetCurrentByteIndex(p);
        // The difference is what expat holds unparsed: with 5 MB fed and expat still at byte 100,
        // it exceeds the 4 MB bound. The index is negative when unknown, and after the last slice
        // expat itself refuses unfinished markup.
        if (!last && parsed >= 0 && fed - static_cast<std::size_t>(parsed) > kLongestMarkup)
            throw DeckFormatError(errorLine(), N_("a tag or comment runs on for more than %1 MB"),
                                  {std::to_string(kLongestMarkup >> 20)});
    } while (fed < bytes.size());
    // Covers an error stored while XML_Parse still returned success.
    if (parser_->error)
        std::rethrow_exception(parser_->error);
}

} // namespace marbelin::decks
