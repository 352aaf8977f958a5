#pragma once
// Walks the marker segments at the head of a JPEG stream (up to and including the start of the
// first scan), so that tests can check how the file is stored and patch its header fields.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace marbelin::test {

struct JpegSegment {
    std::uint8_t marker; // the byte after 0xFF, e.g. 0xC0 for SOF0
    std::size_t offset;  // of the 0xFF that starts the marker
    std::size_t length;  // the segment's length field (it counts itself, not the marker)
    std::span<const unsigned char> payload; // the bytes after the length field
};

// The segments from SOI up to and including the first SOS; nullopt if the stream does not
// start with SOI or a segment runs past the end.
inline std::optional<std::vector<JpegSegment>>
jpegHeaderSegments(std::span<const unsigned char> bytes) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    std::vector<JpegSegment> segments;
    std::size_t pos = 2;
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = bytes[pos + 1];
        const std::size_t length = std::size_t{bytes[pos + 2]} << 8 | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > bytes.size())
            return std::nullopt;
        segments.push_back({marker, pos, length, bytes.subspan(pos + 4, length - 2)});
        if (marker == 0xDA)
            return segments;
        pos += 2 + length;
    }
    return std::nullopt;
}

inline const JpegSegment* findSegment(const std::vector<JpegSegment>& segments,
                                      std::uint8_t marker) {
    for (const auto& s : segments)
        if (s.marker == marker)
            return &s;
    return nullptr;
}

} // namespace marbelin::test
