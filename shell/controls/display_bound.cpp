#include "controls/display_bound.h"

namespace marbelin {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

DisplayPart displayBound(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return {text, false};
    // The byte at limit is the first one left out; while it continues a sequence, that
    // sequence began inside the prefix and goes out with it.
    std::size_t end = limit;
    for (int backed = 0; backed < 3 && end > 0 && isContinuationByte(text[end]); ++backed)
        --end;
    return {text.substr(0, end), true};
}

std::string reportBound(std::string_view text) {
    const DisplayPart part = displayBound(text, kReportBytes);
    std::string bounded(part.shown);
    if (part.cut)
        bounded += "\u2026";
    return bounded;
}

} // namespace marbelin
