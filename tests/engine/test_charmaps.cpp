// The quiz's encoding over every character set a locale can have (glibc's charmaps): the rule
// picks a locale's set only when what the window shows, typed back exactly, gives the stored
// bytes again; in every set it can pick, and in Windows-1252, that holds for any text of bytes
// the set defines, while a byte it leaves undefined never comes back.
#include "charmaps.h"
#include "engine/text_encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace marbelin {
namespace {

// Not UTF-8, so the rule looks past UTF-8 to the locale's set.
const std::string kEightBitText = "caf\xE9:coffee";

// The sets the rule picks when the locale names them, with Windows-1252, its fallback.
std::vector<std::string> pickableSets() {
    std::vector<std::string> sets{kWindows1252};
    for (const std::string& name : test::charmapSetNames()) {
        const std::string decided = decideQuizEncoding(kEightBitText, name);
        EXPECT_TRUE(decided == name || decided == kWindows1252) << name << " gave " << decided;
        if (decided == name)
            sets.push_back(name);
    }
    return sets;
}

// Stored bytes, shown as the window shows them and typed back: the bytes the comparison gets.
std::optional<std::string> typedBack(const TextCodec& codec, const std::string& stored) {
    return codec.fromUtf8(codec.toUtf8(stored));
}

TEST(Charmaps, WhatIsShownTypedBackIsTheStoredAnswerInEverySetTheRuleCanPick) {
    const std::vector<std::string> sets = pickableSets();
    // glibc has some thirty 8-bit sets whose text types back (ISO-8859-*, KOI8-*, CP125x, ...).
    ASSERT_GE(sets.size(), 30u) << "charmaps in " << test::kCharmapFolder;
    std::mt19937 random(19);
    for (const std::string& set : sets) {
        SCOPED_TRACE(set);
        const TextCodec codec(set);
        std::string defined, undefined;
        for (unsigned byte = 1; byte < 256; ++byte)
            (codec.definesByte(static_cast<unsigned char>(byte)) ? defined : undefined) +=
                static_cast<char>(byte);
        // Each byte alone, and many short texts of any bytes the set defines, every byte
        // before and after every other several times over.
        for (char byte : defined)
            ASSERT_EQ(typedBack(codec, std::string(1, byte)), std::string(1, byte))
                << "byte " << int(static_cast<unsigned char>(byte));
        std::uniform_int_distribution<std::size_t> pick(0, defined.size() - 1), length(2, 12);
        for (int i = 0; i < 3000; ++i) {
            std::string stored;
            for (std::size_t n = length(random); n > 0; --n)
                stored += defined[pick(random)];
            ASSERT_EQ(typedBack(codec, stored), stored) << testing::PrintToString(stored);
        }
        // An undefined byte shows as U+FFFD, which no typed answer turns back into it.
        for (char byte : undefined) {
            const std::string stored = std::string("a") + byte + "b";
            const std::optional<std::string> typed = typedBack(codec, stored);
            EXPECT_TRUE(!typed || *typed != stored)
                << "byte " << int(static_cast<unsigned char>(byte));
        }
    }
}

// The 8-bit sets whose text does not type back as it is shown, each with a stored answer that,
// read in the set, would show as something that types back to other bytes.
TEST(Charmaps, SetsWhoseTextDoesNotTypeBackFallBackToWindows1252) {
    struct Case {
        const char* set;
        std::string stored;
    };
    const Case cases[] = {
        {"ARMSCII-8", "x\xACy"}, // 0xAC shows as "-", which is 0x2D
        {"CP1258", "ca\xEC"
                   "c"},        // a and the accent byte show as one letter, 0xE1
        {"TSCII", "\xAD"},      // a letter typed as two other bytes
        {"ISIRI-3342", "\xA0"}, // a blank, typed as 0x20
        {"IBM1133", "\xDF"},    // a Lao letter typed as another byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(isEightBitCharset(c.set)) << "the byte-by-byte check lets it through";
        // Read in that set, the answer does not come back: the fault the rule must avoid.
        const TextCodec own(c.set);
        EXPECT_NE(typedBack(own, c.stored), c.stored);
        EXPECT_FALSE(roundTripsBytes(c.set));
        EXPECT_EQ(decideQuizEncoding(c.stored, c.set), kWindows1252);
    }
    // Sets whose text types back keep today's behaviour: the locale's set is used. CP1255 shows
    // a letter and a point as one character, but has no byte for it and types it as the two.
    for (const char* set : {"ISO-8859-1", "ISO-8859-2", "ISO-8859-5", "ISO-8859-7", "ISO-8859-8",
                            "ISO-8859-15", "KOI8-R", "KOI8-U", "CP1250", "CP1251", "CP1255",
                            "CP1256", "GEORGIAN-PS", "PT154", "TIS-620"}) {
        EXPECT_TRUE(roundTripsBytes(set)) << set;
        EXPECT_EQ(decideQuizEncoding(kEightBitText, set), set);
    }
}

} // namespace
} // namespace marbelin
