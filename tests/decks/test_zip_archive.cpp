// The ZIP container over archives written here byte by byte: what it reads back, and every way
// an archive can lie or attack (bombs, names that climb out, encryption, a damaged or forged
// directory, wrong sizes and checksums, too many members).
#include "decks/zip_archive.h"
#include "format_error.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbelin::decks {
namespace {

using test::patternOf;
using test::ZipMember;
using test::zipOf;

TEST(ZipArchive, ReadsMembersStoredAndDeflated) {
    const std::string text(100'000, 'x');
    const std::string bytes = zipOf({{"mimetype", "application/x", false},
                                     {"content.xml", "<a>" + text + "</a>"},
                                     {"empty", "", false},
                                     {"folder/", "", false},
                                     {"folder/inner.txt", "Grüße"}});
    ZipArchive zip(bytes);
    EXPECT_EQ(zip.names(), (std::vector<std::string>{"mimetype", "content.xml", "empty", "folder/",
                                                     "folder/inner.txt"}));
    EXPECT_EQ(zip.read("mimetype", 100), "application/x");
    EXPECT_EQ(zip.read("content.xml", 1 << 20), "<a>" + text + "</a>");
    EXPECT_EQ(zip.read("empty", 0), "");
    EXPECT_EQ(zip.read("folder/inner.txt", 100), "Grüße");
    // A member can be read again: nothing is used up.
    EXPECT_EQ(zip.read("mimetype", 100), "application/x");
}

TEST(ZipArchive, NamesAreExact) {
    const std::string bytes = zipOf({{"content.xml", "x"}, {"xl/workbook.xml", "y"}});
    ZipArchive zip(bytes);
    struct Case {
        const char* name;
        bool has;
    };
    for (const Case& c : std::vector<Case>{{"content.xml", true},
                                           {"Content.xml", false},
                                           {"content.xml ", false},
                                           {"content", false},
                                           {"xl/workbook.xml", true},
                                           {"workbook.xml", false},
                                           {"/xl/workbook.xml", false},
                                           {"", false}}) {
        EXPECT_EQ(zip.has(c.name), c.has) << c.name;
        EXPECT_EQ(patternOf([&] { (void)zip.read(c.name, 100); }) == "", c.has) << c.name;
    }
}

// The bound holds at its edge: a member of n bytes reads with a limit of n, not n - 1, whether
// stored or deflated, for sizes around the 64 KB the reader takes at a time.
TEST(ZipArchive, TheLimitIsExact) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{65'535}, std::size_t{65'536},
                                   std::size_t{65'537}, std::size_t{200'000}}) {
        for (const bool deflate : {false, true}) {
            const std::string data(size, 'q');
            const std::string bytes = zipOf({{"m", data, deflate}});
            ZipArchive zip(bytes);
            EXPECT_EQ(zip.read("m", size), data) << size << deflate;
            EXPECT_STREQ(patternOf([&] { (void)zip.read("m", size - 1); }).c_str(),
                         "the file %1 in the ZIP archive unpacks to more than %2 MB")
                << size << deflate;
        }
    }
}

struct OpenCase {
    const char* name;
    std::string bytes;
    const char* pattern; // "" when the archive opens
};

std::string cut(std::string s, std::size_t n) {
    s.resize(s.size() - n);
    return s;
}

std::string patched(std::string s, std::size_t at, std::string_view with) {
    s.replace(at, with.size(), with);
    return s;
}

std::string membersNamed(const std::vector<std::string>& names) {
    std::vector<ZipMember> members;
    for (const std::string& n : names)
        members.push_back({n, "x", false});
    return zipOf(members);
}

constexpr const char* kNotZip = "not a ZIP archive";
constexpr const char* kDamaged = "a damaged ZIP archive: %1";
constexpr const char* kOutside = "the ZIP archive holds a file outside its folder: %1";

TEST(ZipArchive, OpensOnlyASoundArchive) {
    const std::string good = zipOf({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    // The end record is the last 22 bytes; its directory offset sits 6 bytes before the end.
    const std::size_t end = good.size() - 22;
    const std::vector<OpenCase> cases = {
        {"sound", good, ""},
        {"empty file", "", kNotZip},
        {"shorter than an end record", good.substr(good.size() - 21), kNotZip},
        {"text", "answer:question\n", kNotZip},
        {"only a local header", good.substr(0, 30), kNotZip},
        {"end record cut", cut(good, 5), kNotZip},
        {"directory offset past the end", patched(good, end + 16, "\xFF\xFF\x00\x00"), kDamaged},
        {"directory offset into the data", patched(good, end + 16, "\x05\x00\x00\x00"), kNotZip},
        {"more members counted than there are", patched(good, end + 8, "\x03\x00\x03\x00"),
         kNotZip},
        {"a directory name unlike its local header",
         zipOf({ZipMember("a.xml", "<a/>").withCentralName("b.xml")}), kDamaged},
        {"ordinary names", membersNamed({"a..b", "..a/x", "a/b../c", "./a", "a/.../b"}), ""},
        {"two members of one name", membersNamed({"a.xml", "b.xml", "a.xml"}), kDamaged},
        // The same name once in the old DOS code page and once in UTF-8: the readers would not
        // know which they read.
        {"one name in two encodings",
         zipOf({ZipMember("\x82t\xE9", "x", false).withFlags(0),
                ZipMember("\xC3\xA9t\xCE\x98", "y", false)}),
         kDamaged},
    };
    for (const OpenCase& c : cases)
        EXPECT_STREQ(patternOf([&] { ZipArchive zip(c.bytes); }).c_str(), c.pattern) << c.name;
}

TEST(ZipArchive, RefusesNamesThatClimbOut) {
    for (const char* name :
         {"../evil", "a/../../evil", "a/..", "..", "/etc/passwd", "\\evil", "C:/evil", "c:evil",
          "..\\evil", "a\\..\\..\\evil", "a/b/../../../c"}) {
        const std::string bytes = membersNamed({"content.xml", name});
        EXPECT_STREQ(patternOf([&] { ZipArchive zip(bytes); }).c_str(), kOutside) << name;
    }
}

TEST(ZipArchive, RefusesTooManyMembers) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i <= kMostZipMembers; ++i)
        names.push_back(std::to_string(i));
    const std::string tooMany = membersNamed(names);
    EXPECT_STREQ(patternOf([&] { ZipArchive zip(tooMany); }).c_str(),
                 "the ZIP archive holds more than %1 files");
    names.pop_back();
    const std::string most = membersNamed(names);
    ZipArchive zip(most);
    EXPECT_EQ(zip.names().size(), kMostZipMembers);
}

struct ReadCase {
    const char* name;
    ZipMember member;
    const char* pattern;
};

constexpr const char* kUnreadable = "the file %1 in the ZIP archive cannot be read: %2";
constexpr const char* kTooLarge = "the file %1 in the ZIP archive unpacks to more than %2 MB";

TEST(ZipArchive, RefusesMembersThatLie) {
    const std::string data = "<table>" + std::string(5000, 'z') + "</table>";
    std::string brokenDeflate = test::deflated(data);
    brokenDeflate[brokenDeflate.size() / 2] ^= 0x5A;
    const std::vector<ReadCase> cases = {
        {"sound", ZipMember("m", data), ""},
        {"wrong checksum, deflated", ZipMember("m", data).withCrc(0x12345678u), kUnreadable},
        {"wrong checksum, stored", ZipMember("m", data, false).withCrc(0x12345678u), kUnreadable},
        {"says it is shorter, deflated", ZipMember("m", data).withSize(100u), kUnreadable},
        {"says it is shorter, stored", ZipMember("m", data, false).withSize(100u), kUnreadable},
        {"says it is longer", ZipMember("m", data).withSize(6000u), kUnreadable},
        {"encrypted", ZipMember("m", data, false).withFlags(0x0801),
         "the file %1 in the ZIP archive is encrypted"},
        {"strongly encrypted", ZipMember("m", data, false).withFlags(0x0841),
         "the file %1 in the ZIP archive is encrypted"},
    };
    for (const ReadCase& c : cases) {
        const std::string bytes = zipOf({c.member});
        std::string pattern = patternOf([&] {
            ZipArchive zip(bytes);
            EXPECT_TRUE(zip.has("m")) << c.name;
            EXPECT_EQ(zip.read("m", 1 << 20), data) << c.name;
        });
        EXPECT_STREQ(pattern.c_str(), c.pattern) << c.name;
    }
    // Damaged compressed data: the stored bytes are the broken deflate stream, declared as it.
    std::string stream = zipOf({{"m", brokenDeflate, false}});
    stream[8] = 8; // the local header's method: deflate
    const std::size_t central = stream.find("PK\x01\x02");
    stream[central + 10] = 8;
    EXPECT_STREQ(patternOf([&] {
                     ZipArchive zip(stream);
                     (void)zip.read("m", 1 << 20);
                 }).c_str(),
                 kUnreadable);
}

// A zip bomb: a gigabyte of zeros in a megabyte. Declared, it is refused before a
// byte is inflated; hidden behind a small declared size, inflating stops at the bound, where
// libzip's own size check would only have come at the end.
TEST(ZipArchive, BombsStopAtTheBound) {
    const std::size_t huge = std::size_t{1} << 30;
    const auto [packed, crc] = test::deflatedZeros(huge);
    ASSERT_LT(packed.size(), huge / 500);
    for (const std::uint32_t declared : {static_cast<std::uint32_t>(huge), 1000u, 0u}) {
        ZipMember member("content.xml", packed, false);
        std::string bytes = zipOf({std::move(member).withCrc(crc).withSize(declared)});
        bytes[8] = 8; // the method: deflate, in the local header and the directory
        bytes[bytes.find("PK\x01\x02") + 10] = 8;
        ZipArchive zip(bytes);
        EXPECT_STREQ(patternOf([&] { (void)zip.read("content.xml", 16 << 20); }).c_str(), kTooLarge)
            << declared;
    }
}

// A zip inside a zip is a member's bytes like any other: it is never opened by reading it.
TEST(ZipArchive, NestedArchivesAreBytes) {
    const std::string inner = zipOf({{"content.xml", std::string(1 << 20, 'a')}});
    const std::string outer = zipOf({{"content.xml", inner}});
    ZipArchive zip(outer);
    EXPECT_EQ(zip.read("content.xml", inner.size()), inner);
}

} // namespace
} // namespace marbelin::decks
