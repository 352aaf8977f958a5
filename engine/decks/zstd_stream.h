#pragma once
// Zstandard-compressed bytes inflated in memory with libzstd, never past a bound the caller
// chooses: the current Anki collection is stored this way inside its package.
#include <cstddef>
#include <string>
#include <string_view>

namespace marbelin::decks {

// The bytes of every frame of bytes, inflated. Raises DeckFormatError when they are no zstd
// frame, are damaged or cut short, or would inflate to more than limit bytes: a frame that
// declares a larger size is refused before anything is inflated, and the bytes are counted as
// they come, so that a frame that declares none (or lies) stops at the bound too.
std::string inflateZstd(std::string_view bytes, std::size_t limit);

} // namespace marbelin::decks
