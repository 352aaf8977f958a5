#pragma once
// The character set the checker writes in when the locale the environment names is not
// installed. The C library then leaves the character set at ASCII while the messages follow the
// language asked for, and every letter outside ASCII would print as \uXXXX.
namespace marbelin::check {

// After messages::setLocaleFromEnvironment() and useCatalogues(): where the messages locale is
// not installed, the output is UTF-8 if its name asks for UTF-8 ("ru_RU.UTF-8", "uk_UA.utf8"),
// and English otherwise. An installed locale, or English text, is left as it is.
void chooseOutputLocale();

// Whether a locale name asks for UTF-8 ("de_DE.UTF-8", "de_DE.utf8@euro"); the character set's
// name is compared as the C library does, without case, '-' or '_'.
bool namesUtf8(const char* localeName);

} // namespace marbelin::check
