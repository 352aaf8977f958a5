#include "decks/separator_detection.h"

#include "decks/row_scanner.h"

#include <array>

namespace marbelin::decks {

char detectSeparator(std::string_view text, std::size_t pos, std::size_t line, bool html) {
    static constexpr std::array<char, 3> kPlain = {'\t', ';', ','};
    static constexpr std::array<char, 3> kHtml = {'\t', ',', ';'};
    const std::array<char, 3>& kCandidates = html ? kHtml : kPlain;
    char best = ',';
    std::size_t bestSplit = 0;
    // The rows are judged from the first kSampledBytes at most, so that a huge first field is
    // not read four times; a row cut by that end is not judged.
    const std::string_view sample =
        text.substr(0, pos + std::min(text.size() - pos, kSampledBytes));
    const bool cut = sample.size() < text.size();
    for (char candidate : kCandidates) {
        RowScanner scanner(sample, pos, line, candidate, std::string_view::npos,
                           std::string_view::npos);
        Row row;
        std::size_t sampled = 0, split = 0, fields = 0;
        bool consistent = true;
        try {
            while (sampled < kSampledRows && scanner.next(row)) {
                if (cut && scanner.position() == sample.size() &&
                    row.raw.data() + row.raw.size() == sample.data() + sample.size())
                    break;
                if (row.isEmpty(candidate))
                    continue;
                if (sampled++ == 0)
                    fields = row.fields;
                consistent = consistent && row.fields == fields;
                split += row.fields > 1;
            }
        } catch (const DeckFormatError&) {
            // A quote left open: judged on the rows before it; reading reports it.
        }
        if (sampled > 0 && consistent && fields > 1)
            return candidate;
        if (split > bestSplit) {
            best = candidate;
            bestSplit = split;
        }
    }
    return best;
}

} // namespace marbelin::decks
