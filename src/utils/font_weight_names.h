#pragma once

#include <string>

namespace morvent::utils {

// Font weight from a font's name. Names are read as words: split at every character that is
// not an ASCII letter and at case changes ("TimesNewRomanPS-BoldMT" reads times, new, roman,
// ps, bold, mt), so weight abbreviations such as "bd" or "hv" count only as words of their own
// and never as letters inside another name.
class FontWeightNames {
 public:
  static bool isBoldFont(const std::string& font_name);
  // A name that marks a weight at or below medium ("Light", "Regular", ...) and no bold weight.
  static bool isExplicitNonBoldFont(const std::string& font_name);
};

}  // namespace morvent::utils
