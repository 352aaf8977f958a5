#pragma once
// The artwork files as stored in the source tree, embedded byte for byte at build time.
#include <span>

namespace marbelin::artwork_data {

std::span<const unsigned char> bannerJpeg();   // banner.jpg
std::span<const unsigned char> bannerJpeg2x(); // banner@2x.jpg
std::span<const unsigned char> iconPng();      // marbelin.png
std::span<const unsigned char> iconPng48();    // icons/marbelin-48.png
std::span<const unsigned char> iconPng64();    // icons/marbelin-64.png
std::span<const unsigned char> iconPng128();   // icons/marbelin-128.png
std::span<const unsigned char> iconPng256();   // icons/marbelin-256.png

} // namespace marbelin::artwork_data
