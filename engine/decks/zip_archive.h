#pragma once
// A ZIP archive held in memory, read with libzip: the container of spreadsheets, of Mnemosyne's
// cards and of Anki's packages. Nothing is ever written or extracted anywhere: a member is
// inflated into a string, with a bound its caller chooses.
#include "decks/entry_sink.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::decks {

// More members than any deck or sheet holds: an archive with more is refused whole.
inline constexpr std::size_t kMostZipMembers = 100'000;

// Owns the open archive over bytes that the caller keeps alive as long as it. The archive is
// refused at once (DeckFormatError, line 0) when the bytes are no ZIP, its central directory
// disagrees with its members, it has more than kMostZipMembers members, two members share a
// name, or a name climbs out of the archive's folder (a ".." part, an absolute path, a drive).
class ZipArchive {
  public:
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether a member has exactly this name (folders are names ending in '/').
    bool has(std::string_view name) const;
    // Every member's name, in the archive's order.
    std::vector<std::string> names() const;
    // The member inflated. Raises DeckFormatError when there is no such member, when it is
    // encrypted, when it would inflate to more than limit bytes (its declared size is checked
    // first, and the bytes are counted as they come, whatever it declares), or when its data,
    // size or checksum do not match.
    std::string read(std::string_view name, std::size_t limit) const;

  private:
    struct Open;
    std::unique_ptr<Open> open_;
};

} // namespace marbelin::decks
