#pragma once
// Which locale and language names from the environment the program lets reach gettext: names
// gettext turns into folder names under the catalogue folder, so that only plain names may pass
// (never "..", never a slash), and only languages the program has a catalogue for, so that a
// LANGUAGE list of thousands of names costs nothing. Owns nothing; reads no environment.
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::messages {

// A plain locale name ("de", "pt_BR.UTF-8", "sr_RS@latin"): letters, digits and "_ . @ -",
// starting with a letter, at most 64 bytes.
bool isLocaleName(std::string_view name);

// The languages whose catalogue of domain is in localeDir (localeDir/LANG/LC_MESSAGES/
// domain.mo), sorted.
std::vector<std::string> cataloguedLanguages(const std::string& localeDir, const char* domain);

// The catalogued language gettext would find for a plain name, "" for none: the name itself,
// or it without its character set, its modifier or its territory ("de_AT.UTF-8@euro" finds
// "de_AT" where there is one, else "de"). catalogued must be sorted.
std::string catalogueFor(std::string_view name, const std::vector<std::string>& catalogued);

// A LANGUAGE list ("de_AT:de:fr") with only the plain names that find a catalogue, the first of
// those that find the same one, in their order: gettext reads the same catalogues, in the same
// order, from it as from the whole list, and the list holds at most one name a catalogue.
std::string cataloguedLanguageList(std::string_view list,
                                   const std::vector<std::string>& catalogued);

} // namespace marbelin::messages
