// The archive is opened with libzip's consistency check, which compares each member's local
// header with the central directory, so that a damaged or forged directory is refused before
// any member is read. libzip verifies a member's checksum and size once its last byte has been
// read; read() therefore always reads to the end, and counts what arrives against the caller's
// bound so that a member lying about its size cannot grow past it.
#include "decks/zip_archive.h"

#include "decks/shown_name.h"

#include <zip.h>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace marbelin::decks {

namespace {

// Whether a member's name reaches outside the folder the archive would be unpacked into: an
// absolute path, a Windows drive, or a ".." part (with either slash).
bool climbsOut(std::string_view name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return true;
    if (name.size() >= 2 && name[1] == ':')
        return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == name.npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

std::string zipMessage(zip_error_t& error) {
    return zip_error_strerror(&error);
}

// Deflate cannot inflate much beyond a thousand times; the other methods libzip reads stay
// near it for any real data. Only used to reserve memory, never to decide.
constexpr std::uint64_t kLikelyRatio = 1100;
// The longest member name a message quotes whole: a name can be 64 KB long.
constexpr std::size_t kLongestShownName = 60;

} // namespace

struct ZipArchive::Open {
    zip_t* archive = nullptr;
    std::vector<std::string> names;
    std::unordered_map<std::string_view, zip_uint64_t> index; // views into names, filled last
    ~Open() {
        if (archive)
            zip_discard(archive); // opened read-only over memory: nothing to write back
    }
};

ZipArchive::ZipArchive(std::string_view bytes) : open_(std::make_unique<Open>()) {
    // libzip takes no bytes at all for a new, empty archive; every ZIP ends in a 22-byte record.
    if (bytes.size() < 22)
        throw DeckFormatError(0, N_("not a ZIP archive"));
    zip_error_t error;
    zip_error_init(&error);
    // libzip keeps the buffer (its last argument: it must not free it) and copies nothing.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw std::bad_alloc();
    }
    open_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!open_->archive) {
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        std::string message = zipMessage(error);
        zip_error_fini(&error);
        if (code == ZIP_ER_MEMORY)
            throw std::bad_alloc();
        if (code == ZIP_ER_NOZIP)
            throw DeckFormatError(0, N_("not a ZIP archive"));
        // TRANSLATORS: %1 the ZIP library's own message, in English.
        throw DeckFormatError(0, N_("a damaged ZIP archive: %1"), {std::move(message)});
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(open_->archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > kMostZipMembers)
        throw DeckFormatError(0, N_("the ZIP archive holds more than %1 files"),
                              {std::to_string(kMostZipMembers)});
    open_->names.reserve(static_cast<std::size_t>(count));
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* name = zip_get_name(open_->archive, i, ZIP_FL_ENC_GUESS);
        if (!name)
            throw DeckFormatError(0, N_("a damaged ZIP archive: %1"),
                                  {zip_strerror(open_->archive)});
        if (climbsOut(name))
            // TRANSLATORS: %1 a file name inside the archive.
            throw DeckFormatError(0, N_("the ZIP archive holds a file outside its folder: %1"),
                                  {shownName(name, kLongestShownName)});
        open_->names.emplace_back(name);
    }
    // libzip's consistency check has refused two members of one name (even in two encodings).
    for (zip_uint64_t i = 0; i < open_->names.size(); ++i)
        open_->index.emplace(open_->names[i], i);
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::has(std::string_view name) const {
    return open_->index.contains(name);
}

std::vector<std::string> ZipArchive::names() const {
    return open_->names;
}

std::string ZipArchive::read(std::string_view name, std::size_t limit) const {
    const auto found = open_->index.find(name);
    if (found == open_->index.end())
        // TRANSLATORS: %1 a file name inside the archive.
        throw DeckFormatError(0, N_("the ZIP archive holds no file %1"),
                              {shownName(name, kLongestShownName)});
    const zip_uint64_t at = found->second;
    zip_t* archive = open_->archive;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, at, 0, &stat) != 0)
        throw DeckFormatError(0, N_("a damaged ZIP archive: %1"), {zip_strerror(archive)});
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        // TRANSLATORS: %1 a file name inside the archive.
        throw DeckFormatError(0, N_("the file %1 in the ZIP archive is encrypted"),
                              {shownName(name, kLongestShownName)});
    const auto tooLarge = [&] {
        // TRANSLATORS: %1 a file name inside the archive; %2 a number of megabytes.
        return DeckFormatError(
            0, N_("the file %1 in the ZIP archive unpacks to more than %2 MB"),
            {shownName(name, kLongestShownName), std::to_string((limit + (1 << 20) - 1) >> 20)});
    };
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
        throw tooLarge();

    zip_file_t* file = zip_fopen_index(archive, at, 0);
    if (!file)
        // TRANSLATORS: %1 a file name inside the archive; %2 the ZIP library's own message.
        throw DeckFormatError(0, N_("the file %1 in the ZIP archive cannot be read: %2"),
                              {shownName(name, kLongestShownName), zip_strerror(archive)});
    struct Close {
        zip_file_t* f;
        ~Close() { zip_fclose(f); }
    } closer{file};

    std::string out;
    std::uint64_t expected = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    if (stat.valid & ZIP_STAT_COMP_SIZE)
        expected = std::min(expected, stat.comp_size * kLikelyRatio + 64);
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, limit)));
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        // One byte past the bound is enough to know it is passed.
        const std::size_t room = limit - std::min(limit, out.size()) + 1;
        const std::size_t want = std::min(kChunk, room);
        const std::size_t used = out.size();
        out.resize(used + want);
        const zip_int64_t got = zip_fread(file, out.data() + used, want);
        if (got < 0) {
            zip_error_t* error = zip_file_get_error(file);
            if (zip_error_code_zip(error) == ZIP_ER_MEMORY)
                throw std::bad_alloc();
            throw DeckFormatError(0, N_("the file %1 in the ZIP archive cannot be read: %2"),
                                  {shownName(name, kLongestShownName), zip_error_strerror(error)});
        }
        out.resize(used + static_cast<std::size_t>(got));
        if (out.size() > limit)
            throw tooLarge();
        if (got == 0)
            break;
    }
    // libzip has compared the checksum and the size at the end; the declared size is checked
    // again here, as it costs nothing.
    if ((stat.valid & ZIP_STAT_SIZE) && out.size() != stat.size)
        throw DeckFormatError(0, N_("the file %1 in the ZIP archive cannot be read: %2"),
                              {shownName(name, kLongestShownName), "size mismatch"});
    return out;
}

} // namespace marbelin::decks
