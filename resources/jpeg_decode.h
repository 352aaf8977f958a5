#pragma once
// Decoding of JPEG data with libjpeg, kept apart from the embedded banner so that it can be
// tested (and fuzzed) on arbitrary bytes.
#include <QImage>
#include <cstddef>

namespace marbelin {

// The largest picture decodeJpeg accepts, in pixels; anything larger is treated as damaged data.
inline constexpr std::size_t kMaxJpegPixels = std::size_t{1} << 24;

// Decodes a whole JPEG image held in memory to a QImage::Format_RGB888 picture. Any error, and
// any of libjpeg's warnings (which it raises for damaged or truncated data), gives a null image;
// nothing is written to standard error and the process never exits. A picture of more than
// kMaxJpegPixels pixels also gives a null image. `data` may be null when `size` is 0.
QImage decodeJpeg(const unsigned char* data, std::size_t size);

} // namespace marbelin
