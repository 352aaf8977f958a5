// The card log is read in one pass: a fact (log type 16, added; 17, edited) is kept by its id
// with the fields the known views ask for, and each card (type 6) is handed on as it ends,
// from its fact. Mnemosyne's export writes the facts before the cards; a card before its fact
// finds none and is handed on empty. Custom card types are clones, "1::name", of a built-in
// one and show what it shows.
#include "decks/cards_reader.h"

#include "decks/html_text.h"
#include "decks/xml_stream.h"
#include "decks/zip_archive.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>

namespace marbelin::decks {

namespace {

// The fields a known view shows.
enum Key : std::size_t { kFront, kBack, kMeaning, kText, kKeys };

std::optional<Key> keyOf(std::string_view local) {
    if (local == "f")
        return kFront;
    if (local == "b")
        return kBack;
    if (local == "m_1")
        return kMeaning;
    if (local == "text")
        return kText;
    return std::nullopt;
}

struct View {
    Key question, answer;
    // One of the two cards the card type makes of each fact, one for each direction (both
    // ways; vocabulary's recognition and production): the other way round is the other card.
    bool paired = false;
};

// The view a card shows, from its card type and view ids.
std::optional<View> viewOf(std::string_view cardType, std::string_view factView) {
    const std::string_view type = cardType.substr(0, cardType.find("::"));
    const std::size_t dot = factView.rfind('.');
    const std::string_view view = dot == factView.npos ? factView : factView.substr(dot + 1);
    if (type == "1" && view == "1")
        return View{kFront, kBack};
    if (type == "2" && view == "1")
        return View{kFront, kBack, true};
    if (type == "2" && view == "2")
        return View{kBack, kFront, true};
    if (type == "3" && view == "1")
        return View{kFront, kMeaning, true};
    if (type == "6" && view == "1")
        return View{kFront, kMeaning};
    if (type == "3" && view == "2")
        return View{kMeaning, kFront, true};
    return std::nullopt;
}

bool isCloze(std::string_view cardType) {
    return cardType.substr(0, cardType.find("::")) == "5";
}

// The card's deletion number, from its extra data as Mnemosyne writes it: a Python dictionary,
// "{'cloze': 'capital', 'index': 0}".
std::optional<std::size_t> clozeIndex(std::string_view extra) {
    constexpr std::string_view kKey = "'index':";
    const std::size_t at = extra.find(kKey);
    if (at == extra.npos)
        return std::nullopt;
    std::size_t i = at + kKey.size();
    while (i < extra.size() && extra[i] == ' ')
        ++i;
    std::size_t n = 0;
    const auto [p, error] = std::from_chars(extra.data() + i, extra.data() + extra.size(), n);
    if (error != std::errc() || p == extra.data() + i)
        return std::nullopt;
    return n;
}

// A cloze card as Mnemosyne shows it: every [deletion] of the text written out but the card's
// own, which shows as [...] (or [hint] for "[word:hint]") and is the answer.
bool clozeCard(std::string_view text, std::size_t index, std::string& question,
               std::string& answer) {
    question.clear();
    answer.clear();
    bool found = false;
    std::size_t from = 0;
    for (std::size_t n = 0;; ++n) {
        const std::size_t open = text.find('[', from);
        const std::size_t close = open == text.npos ? text.npos : text.find(']', open);
        if (close == text.npos)
            break;
        const std::string_view cloze = text.substr(open + 1, close - open - 1);
        const std::size_t colon = cloze.find(':');
        const std::string_view word = cloze.substr(0, colon);
        question.append(text.substr(from, open - from));
        if (n == index) {
            question += '[';
            question.append(colon == cloze.npos ? std::string_view("...")
                                                : cloze.substr(colon + 1));
            question += ']';
            answer.assign(word);
            found = true;
        } else {
            question.append(word);
        }
        from = close + 1;
    }
    question.append(text.substr(from));
    return found;
}

using Fact = std::array<CollectedText, kKeys>;

class CardLog : public XmlStream {
  public:
    explicit CardLog(EntrySink& sink) : XmlStream(false), sink_(sink) {}
    bool wasLog() const { return sawRoot_; }

  private:
    void start(const XmlName& name, const std::vector<XmlAttribute>& attributes) override {
        if (depth() == 1) {
            if (name.local != "openSM2sync")
                throw DeckFormatError(0,
                                      N_("not a Mnemosyne cards file: its cards.xml holds "
                                         "<%1>"),
                                      {std::string(name.local.substr(0, 40))});
            sawRoot_ = true;
            return;
        }
        if (depth() == 2 && name.local == "log")
            return startLog(attributes);
        if (depth() == 3 && inFact_) {
            const auto key = keyOf(name.local);
            collect_ = key ? &fact_[*key] : nullptr;
        } else if (depth() == 3 && inCard_ && name.local == "extra") {
            collect_ = &extra_;
        }
    }

    void end(const XmlName&) override {
        if (depth() == 3)
            collect_ = nullptr;
        else if (depth() == 2)
            endLog();
    }

    void text(std::string_view s) override {
        if (collect_)
            collect_->append(s);
    }

    static std::string_view value(const std::vector<XmlAttribute>& attributes, const char* name) {
        const XmlAttribute* a = findLocal(attributes, name);
        return a ? a->value : std::string_view();
    }

    void startLog(const std::vector<XmlAttribute>& attributes) {
        const std::string_view type = value(attributes, "type");
        inFact_ = type == "16" || type == "17";
        inCard_ = type == "6";
        if (inFact_) {
            factId_ = value(attributes, "o_id");
            for (CollectedText& f : fact_)
                f.clear();
        } else if (inCard_) {
            cardFact_ = value(attributes, "fact");
            cardType_ = value(attributes, "card_t");
            cardView_ = value(attributes, "fact_v");
            extra_.clear();
        }
    }

    void endLog() {
        if (inFact_)
            facts_[factId_] = fact_;
        else if (inCard_)
            handOn();
        inFact_ = inCard_ = false;
    }

    void handOn() {
        ++card_;
        DeckEntry entry;
        entry.line = card_;
        const auto view = viewOf(cardType_, cardView_);
        const auto fact = facts_.find(cardFact_);
        if (isCloze(cardType_) && fact != facts_.end()) {
            const CollectedText& text = fact->second[kText];
            const auto index = clozeIndex(extra_.text);
            if (index &&
                clozeCard(htmlToText(text.text, true, html_), *index, question_, answer_)) {
                entry.answer = answer_;
                entry.tooLong = text.tooLong;
                entry.oneWay = true;
                // Showing "[...]" for a deletion of one letter makes the text two bytes longer.
                if (question_.size() > kLongestField) {
                    std::size_t cut = kLongestField;
                    while (cut > 0 && (static_cast<unsigned char>(question_[cut]) & 0xC0) == 0x80)
                        --cut;
                    question_.resize(cut);
                    entry.tooLong = true;
                }
                entry.question = question_;
            }
        } else if (view && fact != facts_.end()) {
            const CollectedText& q = fact->second[view->question];
            const CollectedText& a = fact->second[view->answer];
            entry.question = htmlToText(q.text, true, question_);
            entry.answer = htmlToText(a.text, true, answer_);
            entry.tooLong = q.tooLong || a.tooLong;
            entry.oneWay = view->paired;
        }
        sink_.entry(entry);
    }

    EntrySink& sink_;
    bool sawRoot_ = false, inFact_ = false, inCard_ = false;
    std::string factId_, cardFact_, cardType_, cardView_;
    Fact fact_;
    CollectedText* collect_ = nullptr;
    std::unordered_map<std::string, Fact> facts_;
    std::size_t card_ = 0;
    CollectedText extra_;
    std::string question_, answer_, html_;
};

} // namespace

void readMnemosyneCardLog(std::string_view xml, EntrySink& sink) {
    CardLog log(sink);
    log.parse(xml);
    if (!log.wasLog())
        throw DeckFormatError(0, N_("not a Mnemosyne cards file: its cards.xml holds no log"));
}

void readMnemosyneCards(std::string_view bytes, EntrySink& sink) {
    const ZipArchive zip(bytes);
    if (!zip.has("cards.xml"))
        throw DeckFormatError(0, N_("not a Mnemosyne cards file: the ZIP archive holds no %1"),
                              {"cards.xml"});
    readMnemosyneCardLog(zip.read("cards.xml", kLargestCardLog), sink);
}

} // namespace marbelin::decks
