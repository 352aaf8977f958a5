// The bounded zstd inflation over frames made here: with their size declared and without, one
// and several frames, every bound around the true size, damaged and cut frames.
#include "decks/entry_sink.h"
#include "decks/zstd_stream.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string>
#include <vector>

using namespace marbelin::decks;

namespace {

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

// A frame with its checksum, as the zstd tool writes it: declaring its size, as from a file, or
// not, as from a pipe.
std::string compressed(const std::string& data, bool declareSize) {
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_contentSizeFlag, declareSize ? 1 : 0);
    if (declareSize)
        ZSTD_CCtx_setPledgedSrcSize(cctx, data.size());
    std::string out(ZSTD_compressBound(data.size()) + 64, '\0');
    ZSTD_inBuffer in{data.data(), data.size(), 0};
    ZSTD_outBuffer o{out.data(), out.size(), 0};
    while (ZSTD_compressStream2(cctx, &o, &in, ZSTD_e_end) != 0) {
    }
    ZSTD_freeCCtx(cctx);
    out.resize(o.pos);
    return out;
}

std::string declared(const std::string& data) {
    return compressed(data, true);
}

std::string undeclared(const std::string& data) {
    return compressed(data, false);
}

std::string errorOf(const std::string& bytes, std::size_t limit) {
    try {
        inflateZstd(bytes, limit);
    } catch (const DeckFormatError& e) {
        return e.pattern();
    }
    return "";
}

const std::string kTooLarge = "the compressed collection unpacks to more than %1 MB";

// Every bound from below the size to above it, for each kind of frame and a range of sizes
// (empty, one byte, around the first allocation of a frame without its size, and larger).
TEST(ZstdStream, EveryBoundAroundTheTrueSize) {
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{(1 << 20) - 1},
          std::size_t{1 << 20}, std::size_t{(1 << 20) + 1}, std::size_t{5'000'001}}) {
        const std::string data = pattern(size);
        for (const auto& [kind, frame] :
             {std::pair{"declared", declared(data)}, std::pair{"undeclared", undeclared(data)}}) {
            SCOPED_TRACE(std::string(kind) + " frame of " + std::to_string(size) + " bytes");
            // The two kinds are what they say: the tool's two ways of writing a frame.
            ASSERT_EQ(ZSTD_getFrameContentSize(frame.data(), frame.size()),
                      kind == std::string("declared") ? size : ZSTD_CONTENTSIZE_UNKNOWN);
            for (std::size_t limit : {size, size + 1, size * 2 + 1})
                EXPECT_EQ(inflateZstd(frame, limit), data) << "limit " << limit;
            if (size > 0) {
                for (std::size_t limit : {std::size_t{0}, size / 2, size - 1})
                    EXPECT_EQ(errorOf(frame, limit), kTooLarge) << "limit " << limit;
            }
        }
    }
}

// Frames one after another are inflated one after another, and the bound counts them all.
TEST(ZstdStream, SeveralFrames) {
    const std::string a = pattern(3000), b = pattern(5000);
    for (const std::string& frames :
         {declared(a) + declared(b), undeclared(a) + declared(b), declared(a) + undeclared(b)}) {
        EXPECT_EQ(inflateZstd(frames, 8000), a + b);
        EXPECT_EQ(errorOf(frames, 7999), kTooLarge);
    }
}

TEST(ZstdStream, DamagedOrNoFrame) {
    const std::string data = pattern(100'000);
    const std::string frame = declared(data);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    std::string flipped = frame;
    flipped[frame.size() / 2] = static_cast<char>(flipped[frame.size() / 2] ^ 0x55);
    const Case cases[] = {
        {"no bytes", "", "the collection is not compressed as a package says"},
        {"not zstd", "SQLite format 3", "the collection is not compressed as a package says"},
        {"cut short", frame.substr(0, frame.size() - 10), "the compressed collection is damaged"},
        {"cut short, no size", undeclared(data).substr(0, frame.size() / 2),
         "the compressed collection is damaged"},
        {"a byte changed", flipped, "the compressed collection is damaged"},
        {"garbage after the frame", frame + "garbage!", "the compressed collection is damaged"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.bytes, 1 << 30), c.error) << c.name;
}

} // namespace
