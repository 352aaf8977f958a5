#pragma once
// The window's two faces: the names its form asks for, what stands in for them on a Debian
// desktop, and their fonts as the window uses them.
#include <QFont>
#include <QString>

#include <string>

namespace marbelin {

// The window asks for these two faces by name; neither exists on a Debian desktop.
inline constexpr const char* kSansSerifFace = "MS Sans Serif";
inline constexpr const char* kVerdanaFace = "Verdana";

// Maps the two face names to installed fonts (Liberation Sans for the sans serif; DejaVu Sans,
// which descends from a face drawn to the same wide, open proportions as Verdana, for Verdana),
// so the result does not depend on whatever fontconfig happens to pick. In a language written
// in Han characters (hanFace) that language's face follows them: one character is drawn
// otherwise in Japan, Korea, China and Taiwan, and fontconfig would choose by the locale (LANG),
// not by the language the messages are in. Qt keeps the fallbacks it found for a face: the
// program sets them once, with its language, before it draws any text.
void installFontSubstitutes(const std::string& language = {});

// The Noto CJK face of the glyph forms of a language ("Noto Sans CJK JP" for "ja"), or "" for a
// language not written in Han characters.
QString hanFace(const std::string& language);

// The width, in percent, at which the sans serif face is drawn. Liberation Sans is wider than
// the face the controls were sized for: at full width "Next Rand" and "List Wrong" fill their
// 57-pixel buttons edge to edge. At 82% every caption fits its button with the style's
// margins and a few pixels to spare, at its full character height. Neither Debian font package
// the program uses has a condensed sans serif, so Qt narrows the glyphs itself.
inline constexpr int kSansSerifStretch = 82;

// A font of one of the window's two faces at a character height in pixels, at the width its
// substitute is drawn at. The width is set on every font, so that none inherits another's.
QFont windowFont(const char* face, int pixels, bool bold = false);

} // namespace marbelin
