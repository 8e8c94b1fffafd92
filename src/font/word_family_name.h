#pragma once

#include <string>
#include <string_view>

namespace nimbel::common {
struct Style;
}

namespace font {

// The family name a word processor can match for a source font, as run properties, numbering
// levels and the font table write it.
class WordFamilyName {
 public:
  // `name` is a family key (lower-case letters, as styles keep them) or a PDF font name;
  // `source_name` is the PDF font name the key was made from, when known. In order: the
  // installed family of the key (trailing style words cut one by one), the Latin name of a CJK
  // family, the Word family of a standard-14 source name, the family part of the source name
  // ("LMRoman10-Regular" gives "LMRoman10"); a bare key that names none of these is returned
  // unchanged.
  static std::string of(std::string_view name, std::string_view source_name = {});
  // The same for a span style: its family key, else its source or matched font name.
  static std::string of(const nimbel::common::Style& style);
  // The family part of a PostScript font name: no subset tag, nothing from the first '-' or
  // ',' on, underscores read as spaces, trailing style words dropped ("LibertinusSerifRegular"
  // gives "LibertinusSerif"); the name is never split at case changes, which would name no
  // installed face ("TeXGyrePagellaX" stays one word). Empty when nothing is left.
  static std::string from_postscript_name(std::string_view name);
};

}  // namespace font
