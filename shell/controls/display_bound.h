#pragma once
// How much of a text a control or a dialog is given to show. The drill keeps every byte of a
// line and compares answers byte for byte; only what goes on screen is cut, because a control
// lays out all it holds, and a line of megabytes would freeze the window and then exhaust memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace marbelin {

// The most bytes of one line a control shows. A quiz line holds at most 4095 bytes, so no
// quiz within the format's limits comes near it.
inline constexpr std::size_t kDisplayLineBytes = 64 * 1024;

// The most lines, and the most bytes in all (line breaks counted), the question area shows. A
// quiz file holds at most 999 lines of at most 4095 bytes, so the longest question stays under
// both; a line beyond them is shown as an ellipsis.
inline constexpr std::size_t kDisplayLines = 4096;
inline constexpr std::size_t kDisplayTotalBytes = 4 * 1024 * 1024;

struct DisplayPart {
    std::string_view shown; // a prefix of the text
    bool cut = false;       // whether bytes were left out after it
};

// The most bytes of a text handed to a reporter (the error box, the notice dialog, or whatever
// reporter is plugged in). Texts are built from what was typed (Skip) or chosen (a file name),
// so they can be of any length; a file name of the longest a path may have still fits whole.
inline constexpr std::size_t kReportBytes = 8 * 1024;

// At most limit bytes from the start of text. The cut never falls inside a UTF-8 sequence: it
// backs up over at most three continuation bytes (0x80 to 0xBF) to the byte that begins it.
DisplayPart displayBound(std::string_view text, std::size_t limit = kDisplayLineBytes);

// A text for a reporter, UTF-8: the text, or its first kReportBytes bytes (cut as displayBound
// cuts) and an ellipsis.
std::string reportBound(std::string_view text);

} // namespace marbelin
