#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace librtf {

// The control word of `index` in a table of words; empty outside the table.
template <std::size_t N>
std::string_view rtf_word(const std::array<const char*, N>& words, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? words[index] : "";
}

// A shape property group: "{\sp{\sn name}{\sv value}}".
std::string rtf_property(const char* name, int value);

// Document text through the shared XML character filter, then backslash and braces escaped and
// a line feed as `line_feed`.
std::string escape_rtf(const std::string& text, std::string_view line_feed = "\\par ");
// ASCII kept; every other UTF-16 unit as "\u" + its unsigned value + "?". Invalid UTF-8
// becomes U+FFFD.
std::string to_rtf_unicode(const std::string& text);
// Two upper-case hexadecimal digits per byte.
std::string bin_to_hex(const std::vector<std::uint8_t>& bytes);
// Points as twips, truncated toward zero; a value that is not finite gives 0 and one beyond
// a billion twips is clamped there.
int Pt2Twip(double points);
// Points as twips, rounded to the nearest (halves away from zero), bounded as Pt2Twip.
int round_twips(double points);

}  // namespace librtf
