#include "engine/text_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <langinfo.h>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace marbelin {

namespace {

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Every byte value once, for views of a single byte.
constexpr auto kByteValues = [] {
    std::array<unsigned char, 256> values{};
    for (unsigned i = 0; i < 256; ++i)
        values[i] = static_cast<unsigned char>(i);
    return values;
}();

// The offset of the first byte at or after p with its high bit set, or end. Eight bytes at a
// time: on a quiz of a million lines this is within a millisecond of a sixteen-byte SSE2 scan.
const unsigned char* skipAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        unsigned long long word;
        std::memcpy(&word, p, sizeof word);
        if (const unsigned long long high = word & 0x8080808080808080ULL)
            return p + (std::endian::native == std::endian::little ? __builtin_ctzll(high)
                                                                   : __builtin_clzll(high)) /
                           8;
        p += 8;
    }
    while (p != end && *p < 0x80)
        ++p;
    return p;
}

// Output space for iconv, grown as it asks for more.
class OutBuffer {
  public:
    explicit OutBuffer(std::size_t capacity) : text_(capacity, '\0') {}
    char** cursor() { return &cursor_; }
    std::size_t* left() { return &left_; }
    void prepare() {
        cursor_ = text_.data() + used_;
        left_ = text_.size() - used_;
    }
    void commit() { used_ = static_cast<std::size_t>(cursor_ - text_.data()); }
    // Room for at least n more bytes.
    void reserve(std::size_t n) {
        commit();
        if (text_.size() - used_ < n)
            text_.resize(std::max(text_.size() * 2, used_ + n));
        prepare();
    }
    void append(std::string_view bytes) {
        reserve(bytes.size());
        std::memcpy(cursor_, bytes.data(), bytes.size());
        cursor_ += bytes.size();
        left_ -= bytes.size();
    }
    std::string take() {
        commit();
        text_.resize(used_);
        return std::move(text_);
    }

  private:
    std::string text_;
    std::size_t used_ = 0;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
};

// Converts one byte alone (after a reset, flushed); false when the converter takes no such byte
// on its own. Its output is left in out.
bool convertByte(iconv_t cd, unsigned char byte, std::string& out, int& error) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {static_cast<char>(byte)};
    char buffer[32];
    char* inCursor = in;
    std::size_t inLeft = 1;
    char* outCursor = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd, &inCursor, &inLeft, &outCursor, &outLeft) == kFailed) {
        error = errno;
        return false;
    }
    // Some converters hold a character back to combine it with the next: let it out.
    if (iconv(cd, nullptr, nullptr, &outCursor, &outLeft) == kFailed) {
        error = errno;
        return false;
    }
    out.assign(buffer, static_cast<std::size_t>(outCursor - buffer));
    return true;
}

} // namespace

namespace {

// What a lead byte asks of the bytes after it: how many continuation bytes follow, and the range
// the first of them must lie in so that the character is neither overlong, nor a surrogate, nor
// above U+10FFFF. None (more == 0) for a byte that cannot begin a character of several bytes.
struct LeadRule {
    std::size_t more = 0;
    unsigned low = 0x80, high = 0xBF;
};

LeadRule leadRule(unsigned lead) {
    LeadRule rule;
    if (lead >= 0xC2 && lead <= 0xDF) {
        rule.more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        rule.more = 2;
        if (lead == 0xE0)
            rule.low = 0xA0;
        else if (lead == 0xED)
            rule.high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        rule.more = 3;
        if (lead == 0xF0)
            rule.low = 0x90;
        else if (lead == 0xF4)
            rule.high = 0x8F;
    }
    return rule;
}

} // namespace

std::size_t firstInvalidUtf8(std::string_view text) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = begin + text.size();
    const unsigned char* p = begin;
    for (;;) {
        p = skipAscii(p, end);
        if (p == end)
            return std::string_view::npos;
        const LeadRule rule = leadRule(*p);
        if (rule.more == 0 || static_cast<std::size_t>(end - p) <= rule.more || p[1] < rule.low ||
            p[1] > rule.high)
            return static_cast<std::size_t>(p - begin);
        for (std::size_t i = 2; i <= rule.more; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return static_cast<std::size_t>(p - begin);
        p += rule.more + 1;
    }
}

std::size_t unfinishedUtf8Tail(std::string_view text) {
    const std::size_t bad = firstInvalidUtf8(text);
    if (bad == std::string_view::npos)
        return 0;
    const std::string_view tail = text.substr(bad);
    const LeadRule rule = leadRule(static_cast<unsigned char>(tail[0]));
    // Well-formed so far, and shorter than the character it begins.
    if (rule.more == 0 || tail.size() > rule.more)
        return 0;
    if (tail.size() >= 2 && (static_cast<unsigned char>(tail[1]) < rule.low ||
                             static_cast<unsigned char>(tail[1]) > rule.high))
        return 0;
    if (tail.size() >= 3 && (static_cast<unsigned char>(tail[2]) & 0xC0) != 0x80)
        return 0;
    return tail.size();
}

std::size_t utf8TailCutByNul(std::string_view text) {
    const std::size_t cut = unfinishedUtf8Tail(text);
    if (cut == 0)
        return 0;
    // The kept text is valid UTF-8 (unfinishedUtf8Tail says so): any byte above 0x7F in it
    // belongs to a whole character of several bytes.
    const std::string_view kept = text.substr(0, text.size() - cut);
    const bool multiByte = std::any_of(
        kept.begin(), kept.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return multiByte ? cut : 0;
}

bool isEightBitCharset(const std::string& charset) {
    // Typed text must go the other way: a set iconv can only read from is no use.
    iconv_t back = iconv_open(charset.c_str(), kUtf8);
    if (back == kNoConverter)
        return false;
    iconv_close(back);
    iconv_t cd = iconv_open(kUtf8, charset.c_str());
    if (cd == kNoConverter)
        return false;
    bool eightBit = true;
    bool someHighByte = false;
    std::string out;
    for (unsigned byte = 0; byte < 256 && eightBit; ++byte) {
        int error = 0;
        if (!convertByte(cd, static_cast<unsigned char>(byte), out, error)) {
            // A byte with no character is fine above ASCII; one that waits for more bytes
            // belongs to a multi-byte set.
            eightBit = error == EILSEQ && byte >= 0x80;
        } else if (byte < 0x80) {
            eightBit = out.size() == 1 && static_cast<unsigned char>(out[0]) == byte;
        } else {
            eightBit = !out.empty();
            someHighByte = true;
        }
    }
    iconv_close(cd);
    return eightBit && someHighByte;
}

namespace {

// Converts all of text with cd from a fresh state, flushing what the converter holds back at
// the end; nothing when some byte does not convert: a character the set lacks (EILSEQ), a
// sequence cut short (EINVAL), or a conversion iconv itself calls irreversible (a count above 0).
// The output starts at room for `room` bytes and grows as needed.
std::optional<std::string> convertAll(iconv_t cd, std::string_view text, std::size_t room) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    OutBuffer out(room);
    out.prepare();
    char* in = const_cast<char*>(text.data()); // iconv's interface; it never writes there
    std::size_t inLeft = text.size();
    for (;;) {
        const std::size_t result = iconv(cd, &in, &inLeft, out.cursor(), out.left());
        if (result == kFailed && errno == E2BIG) {
            out.reserve(*out.left() + 64);
            continue;
        }
        if (result != 0)
            return std::nullopt;
        break;
    }
    out.reserve(64);
    if (iconv(cd, nullptr, nullptr, out.cursor(), out.left()) == kFailed)
        return std::nullopt;
    return out.take();
}

} // namespace

bool roundTripsBytes(const std::string& charset) {
    iconv_t decoder = iconv_open(kUtf8, charset.c_str());
    if (decoder == kNoConverter)
        return false;
    iconv_t encoder = iconv_open(charset.c_str(), kUtf8);
    if (encoder == kNoConverter) {
        iconv_close(decoder);
        return false;
    }
    // Shown, then typed back: the same bytes, or nothing when some step fails.
    auto roundTrips = [&](const std::string& bytes) {
        const std::optional<std::string> shown = convertAll(decoder, bytes, bytes.size() * 4 + 16);
        if (!shown)
            return false;
        const std::optional<std::string> typed = convertAll(encoder, *shown, shown->size() + 16);
        return typed && *typed == bytes;
    };
    // Each byte the set defines, alone. A byte that stands for text that encodes to other bytes
    // (ARMSCII-8 has second bytes for ASCII punctuation) cannot be typed back.
    std::string defined;
    bool roundTrip = true;
    for (unsigned byte = 0; byte < 256 && roundTrip; ++byte) {
        int error = 0;
        std::string character;
        if (!convertByte(decoder, static_cast<unsigned char>(byte), character, error))
            continue;
        const std::string alone(1, static_cast<char>(byte));
        roundTrip = !character.empty() && roundTrips(alone);
        defined += alone;
    }
    // Every defined byte next to every defined byte, in one text. This is where a converter
    // that merges a letter with the accent byte after it into a character the set also has
    // whole (CP1258), or moves a vowel sign written before its consonant (TSCII), shows. One
    // that merges them into a character it has no byte for (CP1255's Hebrew points) splits it
    // again on the way back, and passes.
    if (roundTrip) {
        std::string pairs;
        pairs.reserve(defined.size() * defined.size() * 2);
        for (char first : defined) {
            for (char second : defined) {
                pairs += first;
                pairs += second;
            }
        }
        roundTrip = roundTrips(pairs);
    }
    iconv_close(decoder);
    iconv_close(encoder);
    return roundTrip;
}

std::string localeCharset() {
    return nl_langinfo(CODESET);
}

namespace {

// isEightBitCharset and roundTripsBytes together take about a millisecond; a checker run over
// many files, or a window that opens several quizzes, asks of the same set each time. The
// answer is decided once per set and kept; the lock lets threads that load quizzes share it.
bool typesBackAsShown(const std::string& charset) {
    static std::mutex lock;
    static std::map<std::string, bool, std::less<>> decided;
    const std::lock_guard<std::mutex> guard(lock);
    if (const auto found = decided.find(charset); found != decided.end())
        return found->second;
    const bool usable = isEightBitCharset(charset) && roundTripsBytes(charset);
    decided.emplace(charset, usable);
    return usable;
}

} // namespace

std::string decideQuizEncoding(std::string_view text, const std::string& localeCharset,
                               bool cutByNul) {
    if (isValidUtf8(text))
        return kUtf8;
    // A NUL inside the last character leaves its first bytes: the file up to there is UTF-8.
    if (cutByNul && utf8TailCutByNul(text) > 0)
        return kUtf8;
    if (typesBackAsShown(localeCharset))
        return localeCharset;
    return kWindows1252;
}

std::string encodingDisplayName(const std::string& encoding) {
    if (encoding == kWindows1252)
        return "Windows-1252";
    return encoding;
}

TextCodec::TextCodec(std::string encoding) : encoding_(std::move(encoding)) {
    if (encoding_ == kUtf8)
        return;
    decoder_ = iconv_open(kUtf8, encoding_.c_str());
    encoder_ = iconv_open(encoding_.c_str(), kUtf8);
    if (decoder_ == kNoConverter || encoder_ == kNoConverter) {
        close();
        throw std::invalid_argument("no converter for " + encoding_);
    }
    std::string out;
    for (unsigned byte = 0; byte < 256; ++byte) {
        int error = 0;
        if (convertByte(decoder_, static_cast<unsigned char>(byte), out, error) &&
            out.size() <= sizeof chars_[byte]) {
            std::memcpy(chars_[byte], out.data(), out.size());
            charLength_[byte] = static_cast<unsigned char>(out.size());
        }
    }
}

TextCodec::~TextCodec() {
    close();
}

TextCodec::TextCodec(TextCodec&& other) noexcept
    : encoding_(std::move(other.encoding_)), decoder_(std::exchange(other.decoder_, kNoConverter)),
      encoder_(std::exchange(other.encoder_, kNoConverter)) {
    std::memcpy(chars_, other.chars_, sizeof chars_);
    std::memcpy(charLength_, other.charLength_, sizeof charLength_);
    other.encoding_ = kUtf8;
}

TextCodec& TextCodec::operator=(TextCodec&& other) noexcept {
    if (this != &other) {
        close();
        encoding_ = std::exchange(other.encoding_, kUtf8);
        decoder_ = std::exchange(other.decoder_, kNoConverter);
        encoder_ = std::exchange(other.encoder_, kNoConverter);
        std::memcpy(chars_, other.chars_, sizeof chars_);
        std::memcpy(charLength_, other.charLength_, sizeof charLength_);
    }
    return *this;
}

void TextCodec::close() {
    if (decoder_ != kNoConverter)
        iconv_close(decoder_);
    if (encoder_ != kNoConverter)
        iconv_close(encoder_);
    decoder_ = kNoConverter;
    encoder_ = kNoConverter;
}

std::string_view TextCodec::characterOf(unsigned char byte) const {
    if (isUtf8())
        return std::string_view(reinterpret_cast<const char*>(&kByteValues[byte]), 1);
    return std::string_view(chars_[byte], charLength_[byte]);
}

std::string TextCodec::toUtf8(std::string_view bytes) const {
    if (isUtf8()) {
        std::string out;
        out.reserve(bytes.size());
        for (;;) {
            const std::size_t bad = firstInvalidUtf8(bytes);
            if (bad == std::string_view::npos)
                break;
            out.append(bytes.substr(0, bad));
            out.append(kReplacement);
            bytes.remove_prefix(bad + 1);
        }
        out.append(bytes);
        return out;
    }
    iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
    // A byte of an 8-bit set is mostly one character of the Basic Multilingual Plane, three
    // bytes at most; the buffer grows for one that gives more.
    OutBuffer out(bytes.size() * 3 + 16);
    out.prepare();
    char* in = const_cast<char*>(bytes.data()); // iconv's interface; it never writes there
    std::size_t inLeft = bytes.size();
    while (iconv(decoder_, &in, &inLeft, out.cursor(), out.left()) == kFailed) {
        if (errno == E2BIG) {
            out.reserve(*out.left() + 64);
            continue;
        }
        // A byte with no character (EILSEQ), or an unfinished sequence at the end (EINVAL):
        // what came before it goes out, the byte shows as U+FFFD, and conversion goes on.
        out.reserve(64);
        iconv(decoder_, nullptr, nullptr, out.cursor(), out.left());
        out.append(kReplacement);
        ++in;
        --inLeft;
    }
    out.reserve(64);
    iconv(decoder_, nullptr, nullptr, out.cursor(), out.left());
    return out.take();
}

std::optional<std::string> TextCodec::fromUtf8(std::string_view utf8) const {
    if (isUtf8()) {
        if (!isValidUtf8(utf8))
            return std::nullopt;
        return std::string(utf8);
    }
    return convertAll(encoder_, utf8, utf8.size() + 16);
}

} // namespace marbelin
