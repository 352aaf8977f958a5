// Any bytes as a ZIP archive: the container either refuses them or opens, and then every
// member either reads within the bound given or is refused; never a crash, a read outside the
// bytes, or a member longer than its bound.
#include "decks/zip_archive.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace marbelin::decks;

namespace {

// What the archive must have refused: a name that is absolute or has a ".." part.
bool climbsOut(std::string_view name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return true;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == name.npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const ZipArchive zip(bytes);
        const auto names = zip.names();
        FUZZ_CHECK(names.size() <= kMostZipMembers);
        for (const std::string& name : names) {
            FUZZ_CHECK(zip.has(name));
            FUZZ_CHECK(!climbsOut(name));
            try {
                constexpr std::size_t kBound = 1 << 20;
                FUZZ_CHECK(zip.read(name, kBound).size() <= kBound);
            } catch (const DeckFormatError& e) {
                FUZZ_CHECK(*e.what() != '\0');
            }
        }
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
