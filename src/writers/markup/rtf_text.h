#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace librtf {

// Backslash and braces escaped, a line feed as "\par ".
std::string escape_rtf(const std::string& text);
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
