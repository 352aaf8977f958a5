#pragma once
// The artwork files as stored in the source tree, embedded byte for byte at build time.
#include <span>

namespace marbelin::artwork_data {

std::span<const unsigned char> bannerJpeg(); // banner.jpg
std::span<const unsigned char> iconPng();    // marbelin.png

} // namespace marbelin::artwork_data
