#pragma once

#include <string>

#include "model/geometry.h"

namespace morvent::utils {

// Colours as the texts and packed values the writers use. Every channel is limited to 0..255
// first, so an out-of-range channel can never widen a hex field or spill into another channel.
class ColorText {
 public:
  // "#rrggbb" in lower case, "#rrggbbaa" with alpha, without "#" when omit_hash.
  static std::string color_to_hex_string(const nimbel::common::Color& color, bool omit_hash = false,
                                         bool with_alpha = false);
  static std::string color_to_hex_string(unsigned r, unsigned g, unsigned b, unsigned a,
                                         bool omit_hash = false, bool with_alpha = false);
  // The colour at its alpha over an opaque background, as "rrggbb".
  static std::string color_to_hex_string(const nimbel::common::Color& color,
                                         const nimbel::common::Color& background);
  static std::string blend_rgba_to_hex(unsigned r, unsigned g, unsigned b, unsigned a,
                                       unsigned background_r, unsigned background_g,
                                       unsigned background_b);

  // "rgba(r, g, b, a)" with each channel as a fraction of 255.
  static std::string color_to_rgba_string(unsigned r, unsigned g, unsigned b, unsigned a);
  static std::string color_to_rgba_string(const nimbel::common::Color& color);

  // 0xRRGGBB; black becomes 0x010101 so that the value is never 0 (0 means "no colour").
  static unsigned color_to_uint(const nimbel::common::Color& color);
  static unsigned color_to_uint(unsigned r, unsigned g, unsigned b);

  static unsigned clamp8(unsigned value);
};

}  // namespace morvent::utils
