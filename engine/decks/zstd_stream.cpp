#include "decks/zstd_stream.h"

#include "decks/entry_sink.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <memory>

namespace marbelin::decks {

namespace {

std::string megabytes(std::size_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20);
}

DeckFormatError damaged() {
    return DeckFormatError(0, N_("the compressed collection is damaged"));
}

DeckFormatError tooLarge(std::size_t limit) {
    // TRANSLATORS: %1 a number of megabytes.
    return DeckFormatError(0, N_("the compressed collection unpacks to more than %1 MB"),
                           {megabytes(limit)});
}

struct FreeStream {
    void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};

} // namespace

std::string inflateZstd(std::string_view bytes, std::size_t limit) {
    const unsigned long long declared = ZSTD_getFrameContentSize(bytes.data(), bytes.size());
    if (declared == ZSTD_CONTENTSIZE_ERROR)
        throw DeckFormatError(0, N_("the collection is not compressed as a package says"));
    if (declared != ZSTD_CONTENTSIZE_UNKNOWN && declared > limit)
        throw tooLarge(limit);

    // A single frame that declares its size, as Anki writes it, is inflated in one call
    // straight into its place: the bound is checked above, and zstd stops at the declared size.
    if (declared != ZSTD_CONTENTSIZE_UNKNOWN &&
        ZSTD_findFrameCompressedSize(bytes.data(), bytes.size()) == bytes.size()) {
        std::string out(static_cast<std::size_t>(declared), '\0');
        const std::size_t n = ZSTD_decompress(out.data(), out.size(), bytes.data(), bytes.size());
        if (ZSTD_isError(n) || n != out.size())
            throw damaged();
        return out;
    }
    const std::unique_ptr<ZSTD_DStream, FreeStream> stream(ZSTD_createDStream());
    if (!stream)
        throw std::bad_alloc();
    // A window larger than the bound could never be filled within it.
    ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax, 27);
    std::string out;
    // The declared size is only a hint for the first allocation: it is checked as it comes.
    out.resize(declared != ZSTD_CONTENTSIZE_UNKNOWN ? static_cast<std::size_t>(declared) + 1
                                                    : std::min<std::size_t>(limit + 1, 1 << 20));
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    std::size_t written = 0;
    std::size_t status = 1;
    while (in.pos < in.size || status != 0) {
        if (written == out.size()) {
            if (out.size() > limit)
                throw tooLarge(limit);
            out.resize(std::min(out.size() * 2, limit + 1));
        }
        ZSTD_outBuffer o{out.data() + written, out.size() - written, 0};
        const std::size_t before = in.pos;
        status = ZSTD_decompressStream(stream.get(), &o, &in);
        if (ZSTD_isError(status)) {
            if (ZSTD_getErrorCode(status) == ZSTD_error_frameParameter_windowTooLarge)
                throw tooLarge(limit);
            throw damaged();
        }
        written += o.pos;
        if (written > limit)
            throw tooLarge(limit);
        // Input all taken, a frame unfinished and nothing more coming out: cut short.
        if (in.pos == in.size && status != 0 && o.pos == 0 && before == in.pos)
            throw damaged();
    }
    out.resize(written);
    return out;
}

} // namespace marbelin::decks
