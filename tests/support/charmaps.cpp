/*
 * Gathers character set names from a folder of charmap files. For each entry charmapSetNames takes
 * the file's name and asks codeSetName for the one declared inside, then sorts them all and drops
 * repeats. Reading goes through zlib, which passes uncompressed files through unchanged, so both
 * kinds work.
 */
#include "charmaps.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace marbelin::test {

namespace {

// The <code_set_name> of a charmap, from its header (the lines before CHARMAP); empty if none.
std::string codeSetName(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in)
        return {};
    std::string name;
    char line[512];
    while (gzgets(in, line, sizeof line)) {
        std::string text(line);
        if (text.rfind("CHARMAP", 0) == 0)
            break;
        const std::string key = "<code_set_name>";
        if (text.rfind(key, 0) == 0) {
            // For "<code_set_name> UTF-8" and a newline, the key is 15 characters, start is 16 and
            // end is 21, which gives "UTF-8".
            const std::size_t start = text.find_first_not_of(" \t", key.size());
            const std::size_t end = text.find_first_of(" \t\r\n", start);
            if (start != std::string::npos)
                name = text.substr(start, end - start);
            break;
        }
    }
    gzclose(in);
    return name;
}

} // namespace

std::vector<std::string> charmapSetNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kCharmapFolder, error)) {
        const std::filesystem::path& file = entry.path();
        std::string stem = file.filename().string();
        // "UTF-8.gz" becomes "UTF-8"; a file called just ".gz" keeps its name.
        if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".gz") == 0)
            stem.resize(stem.size() - 3);
        names.push_back(stem);
        const std::string named = codeSetName(file);
        if (!named.empty())
            names.push_back(named);
    }
    std::sort(names.begin(), names.end());
    // unique removes only neighbouring repeats, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace marbelin::test
