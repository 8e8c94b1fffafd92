/*
 * Builds the default detection settings and answers whether a format may be detected under given
 * settings.
 */
#include "analysis/lists/numbering_options.h"

#include <array>

namespace morvent::utils {

NumberingOptions MakeListNumberingOptions() {
  constexpr std::array<std::uint8_t, 27> kEnabledCodes = {0,  1,  2,  3,  4,  5,  6,  7,  9,
                                                          14, 18, 22, 23, 24, 25, 26, 27, 28,
                                                          30, 34, 37, 44, 45, 47, 50, 51, 54};
  NumberingOptions options;
  // The flag defaults to true and would override the bits set below.
  options.allFormatsEnabled = false;
  for (const std::uint8_t code : kEnabledCodes) {
    options.enabledFormats.set(code);
  }
  options.bullets =
      "\u2022\u00B7\u25AA\u25E6\u2013\u2014*\u25C9\u25CE\u25CB\u25CF\u2666\u25A0\u25AB\u2726"
      "\u2727\u2192\u00BB\u203A\u2023\u2043\u203B\u2756\u2765\u27A4\u2794\u27A3\u27A2";
  return options;
}

bool isFormatEnabled(const NumberingOptions* options, LevelNumFmt format) {
  // The cast to 8 bits keeps the index below 256, so `test` cannot throw.
  return options == nullptr || options->allFormatsEnabled ||
         options->enabledFormats.test(static_cast<std::uint8_t>(format));
}

}  // namespace morvent::utils
