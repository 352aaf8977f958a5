#pragma once
// The text a flash-card field shows once its HTML is rendered, as a person would type it: tags
// go, line breaks come from <br> and block boundaries, entities are decoded, and sound tags and
// images (which cannot be typed) are dropped. Plain byte work: no DOM, no encoding conversion.
#include <string>
#include <string_view>

namespace marbelin::decks {

// Renders html into out and returns it; html itself when it holds nothing to render (no '<',
// '&' or '[', and no line break at either end). Line breaks follow what a browser shows: <br> always
// breaks the line; the start or end of a block (div, p, li, tr, headings, hr, ...) breaks it only
// when the line already holds text, so that "<div>a</div><div>b</div>" is two lines and the
// empty line "<div><br></div>" is one, not two. Line breaks at the start and end are dropped.
// Whitespace is kept as written (a drill compares it byte for byte, so no collapsing).
// Entities: &amp; &lt; &gt; &quot; &apos;, a handful of common typographic ones, and numeric
// ones (&#NN; &#xHH;). &nbsp; and &#160; become a plain blank: that is what a person types.
// A decoded character beyond ASCII is written as UTF-8 only when utf8 is true; otherwise, and
// for control characters other than tab and LF, the entity stays as written. '<' or '&' that
// do not start a tag or a known entity stay as they are.
std::string_view htmlToText(std::string_view html, bool utf8, std::string& out);

// Drops every "[sound:...]" from text: the text itself when there is none, else a copy in out.
std::string_view dropSoundTags(std::string_view text, std::string& out);

} // namespace marbelin::decks
