#pragma once
// The XML of spreadsheets and of Mnemosyne's cards, read as it streams through expat with the
// protections of the KVTML reader: no entity declarations, no external entities or DTDs, a
// bounded depth and a bounded piece of markup. Names arrive split into their namespace and
// local part, so that a reader never depends on the prefixes a writer chose.
#include "decks/entry_sink.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::decks {

// An element's or attribute's name: its namespace (empty when it has none) and local part.
struct XmlName {
    std::string_view space;
    std::string_view local;
    bool is(std::string_view s, std::string_view l) const { return local == l && space == s; }
};

// One attribute of a start tag.
struct XmlAttribute {
    XmlName name;
    std::string_view value;
};

// Text collected for one field, up to kLongestField; cut at a character's start beyond it.
struct CollectedText {
    std::string text;
    bool tooLong = false;
    void clear() {
        text.clear();
        tooLong = false;
    }
    void append(std::string_view s);
};

// The reader of one XML document: a subclass receives its elements and text. A handler may
// throw (a DeckFormatError of its own, or stop() with a pattern); the exception leaves parse()
// once expat has returned.
class XmlStream {
  public:
    // linesCount: whether the document's lines are the file's (a document inside a ZIP archive
    // has lines the user never sees: its errors then name none).
    explicit XmlStream(bool linesCount);
    virtual ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    void parse(std::string_view bytes);

  protected:
    virtual void start(const XmlName& name, const std::vector<XmlAttribute>& attributes) = 0;
    virtual void end(const XmlName& name) = 0;
    virtual void text(std::string_view text) = 0;

    // The 1-based line of the document where expat is now.
    std::size_t line() const;
    // The line for a message: line(), or 0 when the lines are not the file's.
    std::size_t errorLine() const;
    // The value of an attribute, or nullptr-like empty view with found false.
    static const XmlAttribute* find(const std::vector<XmlAttribute>& attributes,
                                    std::string_view space, std::string_view local);
    static const XmlAttribute* findLocal(const std::vector<XmlAttribute>& attributes,
                                         std::string_view local);
    int depth() const { return depth_; }

  private:
    struct Parser;
    friend struct Parser;
    std::unique_ptr<Parser> parser_;
    bool linesCount_;
    int depth_ = 0;
};

} // namespace marbelin::decks
