// Mnemosyne's card files: each card type and view against the fact it shows, HTML in fields,
// edited facts, cards whose fact or type is unknown, and files that are no card file or that
// carry hostile XML.
#include "decks/cards_reader.h"
#include "recording_sink.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbelin::decks {
namespace {

using test::Recorded;
using test::RecordingSink;
using test::zipOf;

// The type defaults to "16", which adds a fact. EditedFacts passes "17" under the same id to
// replace the fields. Fields go into the XML as they stand, so a caller that wants markup inside a
// field must escape it or wrap it in CDATA.
std::string fact(const std::string& id, const std::string& fields, const char* type = "16") {
    return "<log type=\"" + std::string(type) + "\" o_id=\"" + id + "\">" + fields + "</log>\n";
}
// The entry's own id joins the fact's id and the view, so two views of one fact stay distinct:
// fact F1 with views 2.1 and 2.2 gives cF12.1 and cF12.2. The reader has to find the fact through
// the fact attribute, not through this id.
std::string card(const std::string& factId, const std::string& cardType, const std::string& view) {
    return "<log type=\"6\" o_id=\"c" + factId + view + "\" card_t=\"" + cardType + "\" fact=\"" +
           factId + "\" fact_v=\"" + view +
           "\" tags=\"t\" gr=\"-1\" e=\"2.5\" ac_rp=\"0\"></log>\n";
}
// A cloze card also needs to say which deletion it asks for, and that stands as text in its extra
// element, such as {'cloze': 'capital', 'index': 0}. The type and view are fixed at 5 and 5.1.
std::string clozeCard(const std::string& factId, const std::string& extra) {
    return "<log type=\"6\" o_id=\"c" + factId + extra + "\" card_t=\"5\" fact=\"" + factId +
           "\" fact_v=\"5.1\"><extra>" + extra + "</extra></log>\n";
}
// The declared count stays 9 whatever the body holds. Most logs here have two or three entries, so
// these tests also need a reader that does not hold a file to its count.
std::string cardLog(const std::string& body) {
    return "<openSM2sync number_of_entries=\"9\">" + body + "</openSM2sync>";
}

// Hands the XML straight to the log reader, without the ZIP archive around it. A DeckFormatError
// is not caught here, so it fails the calling test.
std::vector<Recorded> read(const std::string& xml) {
    RecordingSink sink;
    readMnemosyneCardLog(xml, sink);
    return sink.entries;
}

TEST(MnemosyneCards, EachCardTypeAndView) {
    // F3 also carries p_1 and n, which appear in none of the expected entries: a vocabulary card
    // shows f and m_1 alone.
    const std::string facts = fact("F1", "<f>front</f><b>back</b>") +
                              fact("F3", "<f>perro</f><p_1>ˈpe.ro</p_1><m_1>dog</m_1><n>noun</n>") +
                              fact("F6", "<f>Hace frío.</f><m_1>It is cold.</m_1>") +
                              fact("F5", "<text>The [capital] of France</text>");
    // The last value of an expected entry is the card's place in the file, counted from 1. Facts
    // take no place, but a card handed on empty does: in the case of type 4 followed by type 1,
    // the good card is number 2.
    struct Case {
        const char* name;
        std::string cards;
        std::vector<Recorded> want;
    };
    const std::vector<Case> cases = {
        {"front to back", card("F1", "1", "1.1"), {{"front", "back", 1}}},
        {"both ways",
         card("F1", "2", "2.1") + card("F1", "2", "2.2"),
         {{"front", "back", 1}, {"back", "front", 2}}},
        {"vocabulary: recognition and production",
         card("F3", "3", "3.1") + card("F3", "3", "3.2"),
         {{"perro", "dog", 1}, {"dog", "perro", 2}}},
        {"sentence recognition", card("F6", "6", "6.1"), {{"Hace frío.", "It is cold.", 1}}},
        {"a clone of a built-in type", card("F1", "1::my type", "1.1"), {{"front", "back", 1}}},
        {"a card type not drilled, handed on empty",
         card("F1", "4", "4.1") + card("F1", "1", "1.1"),
         {{"", "", 1}, {"front", "back", 2}}},
        {"a cloze card without its deletion's number", card("F5", "5", "5.1"), {{"", "", 1}}},
        {"a view the type does not have", card("F1", "1", "1.2"), {{"", "", 1}}},
        {"a fact the file lacks", card("F9", "1", "1.1"), {{"", "", 1}}},
    };
    // The same facts precede the cards of each case, so a card that comes out empty does so
    // because of its type, view or fact id, not because its fact comes later.
    for (const Case& c : cases)
        EXPECT_EQ(read(cardLog(facts + c.cards)), c.want) << c.name;
}

// Each deletion of a cloze text is one card: the card's own shows as [...] or its hint, the
// others are written out.
TEST(MnemosyneCards, ClozeCards) {
    // Both text and extra are put into the XML unescaped, so the markup case writes its tags as
    // &lt;b&gt;.
    struct Case {
        const char* name;
        const char* text;
        std::string extra;
        Recorded want;
    };
    // The index counts deletions from 0. In "The [capital] of [France] is Paris", index 1 hides
    // France and leaves capital without its brackets. A missing index, one past the last deletion
    // or an unclosed bracket gives an empty entry that still takes its place, not an error.
    const std::vector<Case> cases = {
        {"the first of two",
         "The [capital] of [France] is Paris",
         "{'cloze': 'capital', 'index': 0}",
         {"The [...] of France is Paris", "capital", 1}},
        {"the second of two",
         "The [capital] of [France] is Paris",
         "{'cloze': 'France', 'index': 1}",
         {"The capital of [...] is Paris", "France", 1}},
        {"a hint",
         "La [casa:house] es [grande:big]",
         "{'cloze': 'casa:house', 'index': 0}",
         {"La [house] es grande", "casa", 1}},
        {"the index first", "[a] [b] [c]", "{'index': 2, 'cloze': 'c'}", {"a b [...]", "c", 1}},
        {"markup in the text",
         "&lt;b&gt;[Rom]&lt;/b&gt; am Tiber",
         "{'cloze': 'Rom', 'index': 0}",
         {"[...] am Tiber", "Rom", 1}},
        {"an index past the deletions", "The [capital]", "{'cloze': 'x', 'index': 3}", {"", "", 1}},
        {"no index", "The [capital]", "{'cloze': 'capital'}", {"", "", 1}},
        {"a bracket never closed", "The [capital", "{'cloze': 'capital', 'index': 0}", {"", "", 1}},
    };
    // Every case is a log of its own with one fact and one card, so exactly one entry is expected,
    // even for the broken ones.
    for (const Case& c : cases)
        EXPECT_EQ(read(cardLog(fact("F", std::string("<text>") + c.text + "</text>") +
                               clozeCard("F", c.extra))),
                  std::vector<Recorded>{c.want})
            << c.name;
}

TEST(MnemosyneCards, FieldsAreRenderedFromHtml) {
    // A field is decoded twice, first as XML and then as HTML. For example, caf&amp;#233; leaves
    // the XML parser as caf&#233;, and the HTML step turns that into café. CDATA skips the XML
    // escapes, yet its tags are still rendered away.
    struct Case {
        const char* field;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"back &lt;b&gt;bold&lt;/b&gt;", "back bold"},
        {"one&lt;br&gt;two", "one\ntwo"},
        {"&lt;img src=\"x.png\"&gt;caption", "caption"},
        {"caf&amp;#233;", "café"},
        {"<![CDATA[a <i>b</i>]]>", "a b"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(cardLog(fact("F", "<f>q</f><b>" + std::string(c.field) + "</b>") +
                               card("F", "1", "1.1"))),
                  (std::vector<Recorded>{{"q", c.want, 1}}))
            << c.field;
}

// A fact edited after it was added shows its last fields; a card asks the fact as it is when
// the card comes.
TEST(MnemosyneCards, EditedFacts) {
    // Both entries carry the id F and the card follows them, so it must see the second version's
    // front.
    const std::string log = cardLog(fact("F", "<f>old</f><b>b</b>") +
                                    fact("F", "<f>new</f><b>b</b>", "17") + card("F", "1", "1.1"));
    EXPECT_EQ(read(log), (std::vector<Recorded>{{"new", "b", 1}}));
}

TEST(MnemosyneCards, LongFieldsAreCut) {
    // One byte past the limit is the smallest field that must be marked as too long.
    const std::string log =
        cardLog(fact("F", "<f>" + std::string(kLongestField + 1, 'x') + "</f><b>b</b>") +
                card("F", "1", "1.1"));
    const auto got = read(log);
    // The card is still handed on, with a mark, rather than dropped. The assertion ends the test
    // on an empty result, before got[0] would read past the end.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].tooLong);
}

TEST(MnemosyneCards, RefusesWhatIsNoCardFile) {
    // An empty pattern means the file must be accepted. Otherwise it is the message before its
    // arguments are filled in, so %1 stands literally in the expected text.
    struct Case {
        const char* name;
        std::string bytes;
        const char* pattern;
    };
    const std::string sound = cardLog(fact("F", "<f>q</f><b>a</b>") + card("F", "1", "1.1"));
    // The entity expansion case never uses its entities in the body: declaring them is enough for
    // a refusal. The external entity case declares none, so it is the use of &ext; that is
    // refused. For an empty cards.xml the whole message is the argument, hence the bare %1.
    const std::vector<Case> cases = {
        {"sound", zipOf({{"cards.xml", sound}, {"METADATA", "author_name:x\n"}}), ""},
        {"no cards.xml", zipOf({{"METADATA", "x"}}),
         "not a Mnemosyne cards file: the ZIP archive holds no %1"},
        {"another root", zipOf({{"cards.xml", "<kvtml/>"}}),
         "not a Mnemosyne cards file: its cards.xml holds <%1>"},
        {"an empty cards.xml", zipOf({{"cards.xml", ""}}), "%1"},
        {"not a ZIP archive", sound, "not a ZIP archive"},
        {"entity expansion",
         zipOf({{"cards.xml",
                 "<!DOCTYPE o [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>" + sound}}),
         "the file declares entities, which decks never need"},
        {"external entity",
         zipOf({{"cards.xml", "<!DOCTYPE o SYSTEM \"http://127.0.0.1:9/x.dtd\">" +
                                  cardLog(fact("F", "<f>&ext;</f>"))}}),
         "the file uses the entity %1, which it does not declare"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        std::string pattern;
        try {
            readMnemosyneCards(c.bytes, sink);
        } catch (const DeckFormatError& e) {
            // Only the pattern is kept, and it stays empty if nothing is thrown. Any other
            // exception type escapes and fails the test.
            pattern = e.pattern();
        }
        EXPECT_STREQ(pattern.c_str(), c.pattern) << c.name;
    }
}

} // namespace
} // namespace marbelin::decks
