#pragma once
// The character sets of glibc's charmaps (/usr/share/i18n/charmaps, from the locales package):
// every set a locale can be generated with, and so every set the locale's encoding can name.
#include <string>
#include <vector>

namespace marbelin::test {

inline constexpr const char* kCharmapFolder = "/usr/share/i18n/charmaps";

// The name each charmap gives its set (<code_set_name>, what nl_langinfo(CODESET) returns in a
// locale made with it), and the file's own name where that differs; sorted, each once. Empty
// when the folder is missing.
std::vector<std::string> charmapSetNames();

} // namespace marbelin::test
