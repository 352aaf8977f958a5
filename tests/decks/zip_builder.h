#pragma once
// Writes ZIP archives byte by byte for the tests, so that each header field can be made to lie:
// the sizes, the checksum, the flags, the names, the central directory. Deflate is zlib's.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbelin::decks::test {

struct ZipMember {
    ZipMember(std::string n, std::string d, bool deflate_ = true)
        : name(std::move(n)), data(std::move(d)), deflate(deflate_) {}
    std::string name;
    std::string data;
    bool deflate = true;
    // What the headers say, when it should differ from the truth.
    std::optional<std::uint32_t> crc;
    std::optional<std::uint32_t> size;
    std::uint16_t flags = 0x0800; // names in UTF-8
    // The central directory's own name for the member, when it should differ from the local one.
    std::optional<std::string> centralName;

    ZipMember withCrc(std::uint32_t v) && { return crc = v, std::move(*this); }
    ZipMember withSize(std::uint32_t v) && { return size = v, std::move(*this); }
    ZipMember withFlags(std::uint16_t v) && { return flags = v, std::move(*this); }
    ZipMember withCentralName(std::string v) && {
        return centralName = std::move(v), std::move(*this);
    }
};

inline std::string deflated(std::string_view data) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

// n zero bytes deflated, and their checksum, without ever holding them: a bomb's payload.
inline std::pair<std::string, std::uint32_t> deflatedZeros(std::size_t n) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    const std::string zeros(16 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t left = n;;) {
        const std::size_t take = std::min(left, zeros.size());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(take));
        left -= take;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(take);
        int status;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = deflate(&z, left ? Z_NO_FLUSH : Z_FINISH);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (left == 0 && status != Z_STREAM_END));
        if (left == 0)
            break;
    }
    deflateEnd(&z);
    return {out, static_cast<std::uint32_t>(crc)};
}

inline void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The archive's bytes: local headers with their data, the central directory, its end record.
inline std::string zipOf(const std::vector<ZipMember>& members) {
    std::string out, central;
    for (const ZipMember& m : members) {
        const std::string stored = m.deflate ? deflated(m.data) : m.data;
        const auto crc = m.crc.value_or(static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size()))));
        const auto size = m.size.value_or(static_cast<std::uint32_t>(m.data.size()));
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::string& centralName = m.centralName ? *m.centralName : m.name;
        auto common = [&](std::string& to, const std::string& name) {
            put16(to, 20);                // version needed
            put16(to, m.flags);           // flags
            put16(to, m.deflate ? 8 : 0); // method
            put16(to, 0);                 // time
            put16(to, 0x21);              // date: 1980-01-01
            put32(to, crc);
            put32(to, static_cast<std::uint32_t>(stored.size()));
            put32(to, size);
            put16(to, static_cast<std::uint32_t>(name.size()));
            put16(to, 0); // extra
        };
        put32(out, 0x04034b50);
        common(out, m.name);
        out += m.name;
        out += stored;
        put32(central, 0x02014b50);
        put16(central, 20); // version made by
        common(central, centralName);
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central += centralName;
    }
    const std::uint32_t at = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(members.size()));
    put16(out, static_cast<std::uint32_t>(members.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, at);
    put16(out, 0);
    return out;
}

} // namespace marbelin::decks::test
