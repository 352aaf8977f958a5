/*
 * Finds the nested "{{cN::text::hint}}" deletions of a text once, then renders the question and
 * answer of a card from them. The constructor records each deletion as byte offsets into the text,
 * sorted by opening, and gathers the distinct numbers. card() calls render() once for the
 * question, which also collects the hidden texts, then once for each of those to build the answer.
 * Both steps rely on that sort and on deletions lying wholly inside or outside one another.
 */
#include "decks/cloze.h"

#include <algorithm>

namespace marbelin::decks {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the opening "{{cN::" at pos and its number, or 0.
std::size_t openingAt(std::string_view text, std::size_t pos, unsigned& number) {
    // pos must not lie past the end of text, or compare() throws; fewer than three bytes left
    // simply fail to match.
    if (text.compare(pos, 3, "{{c") != 0 && text.compare(pos, 3, "{{C") != 0)
        return 0;
    std::size_t i = pos + 3;
    unsigned n = 0;
    // Six digits are more numbers than any note holds; more are not an opening.
    while (i < text.size() && isDigit(text[i]) && i - pos - 3 < 6)
        n = n * 10 + static_cast<unsigned>(text[i++] - '0');
    // Zero is refused, which leaves it free for card() to pass to render() as a number no deletion
    // has. A seventh digit stands where "::" must and fails here too.
    if (i == pos + 3 || n == 0 || text.compare(i, 2, "::") != 0)
        return 0;
    number = n;
    return i + 2 - pos;
}

} // namespace

ClozeText::ClozeText(std::string_view text) : text_(text) {
    // Openings wait on a stack for their "}}"; one never closed stays text.
    std::vector<Deletion> open;
    for (std::size_t pos = 0; pos < text.size();) {
        unsigned number = 0;
        // The limit on open deletions also bounds how deep render() recurses.
        if (const std::size_t length = openingAt(text, pos, number);
            length != 0 && open.size() < kDeepestCloze) {
            open.push_back({pos, pos + length, kNone, kNone, number});
            pos += length;
        } else if (!open.empty() && text.compare(pos, 2, "}}") == 0) {
            Deletion deletion = open.back();
            open.pop_back();
            deletion.close = pos;
            deletions_.push_back(deletion);
            pos += 2;
        } else {
            pos += length != 0 ? length : 1;
        }
    }
    // Deletions were stored as they closed, inner before outer. Sorted by opening, an outer one
    // precedes those nested in it, as the hint search and the binary searches need.
    std::sort(deletions_.begin(), deletions_.end(),
              [](const Deletion& a, const Deletion& b) { return a.open < b.open; });
    // The hint: the first "::" in the deletion's own text, outside the deletions nested in it.
    for (std::size_t d = 0; d < deletions_.size(); ++d) {
        Deletion& deletion = deletions_[d];
        std::size_t pos = deletion.body;
        std::size_t next = d + 1;
        while (pos + 1 < deletion.close) {
            if (next < deletions_.size() && deletions_[next].open == pos) {
                pos = deletions_[next].close + 2;
                // Past the nested one and everything inside it.
                while (next < deletions_.size() && deletions_[next].open < pos)
                    ++next;
                continue;
            }
            if (text[pos] == ':' && text[pos + 1] == ':') {
                // In "{{c1::Paris::city}}" body is 6, the "::" stands at 11, hint becomes 13 and
                // close is 17: card 1 asks "[city]" and is answered "Paris".
                deletion.hint = pos + 2;
                break;
            }
            ++pos;
        }
        numbers_.push_back(deletion.number);
    }
    std::sort(numbers_.begin(), numbers_.end());
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
}

const ClozeText::Deletion* ClozeText::deletionAt(std::size_t pos) const {
    const auto it = std::lower_bound(deletions_.begin(), deletions_.end(), pos,
                                     [](const Deletion& d, std::size_t at) { return d.open < at; });
    return it != deletions_.end() && it->open == pos ? &*it : nullptr;
}

void ClozeText::render(std::size_t from, std::size_t to, unsigned n, std::string& out,
                       std::vector<std::string_view>* hidden) const {
    auto it = std::lower_bound(deletions_.begin(), deletions_.end(), from,
                               [](const Deletion& d, std::size_t at) { return d.open < at; });
    std::size_t pos = from;
    while (pos < to) {
        if (it == deletions_.end() || it->open >= to) {
            out.append(text_.substr(pos, to - pos));
            break;
        }
        const Deletion& d = *it;
        out.append(text_.substr(pos, d.open - pos));
        // Without its hint, the text ends before the "::". The hint search stepped over nested
        // deletions, so this end cuts none in two.
        const std::size_t textEnd = d.hint == kNone ? d.close : d.hint - 2;
        if (d.number == n) {
            if (d.hint == kNone) {
                out += "[...]";
            } else {
                out += '[';
                out.append(text_.substr(d.hint, d.close - d.hint));
                out += ']';
            }
            if (hidden)
                hidden->push_back(text_.substr(d.body, textEnd - d.body));
        } else {
            render(d.body, textEnd, n, out, hidden);
        }
        pos = d.close + 2;
        // Deletions nested in d were rendered by the recursion or hidden with it, so they are
        // passed over here.
        while (it != deletions_.end() && it->open < pos)
            ++it;
    }
}

void ClozeText::card(unsigned n, std::string& question, std::string& answer) const {
    question.clear();
    answer.clear();
    std::vector<std::string_view> hidden;
    render(0, text_.size(), n, question, &hidden);
    // Each hidden text is shown whole: the deletions nested in it are part of the answer.
    std::string part;
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (i != 0)
            answer += ", ";
        // The hidden texts are slices of text_, so the pointer difference gives back the offset
        // render() needs.
        const std::size_t from = static_cast<std::size_t>(hidden[i].data() - text_.data());
        part.clear();
        // With number 0 every deletion is written out: "{{c1::a {{c1::b}}}}" is answered "a b".
        render(from, from + hidden[i].size(), 0, part, nullptr);
        answer += part;
    }
}

} // namespace marbelin::decks
