#pragma once

#include <string>

#include "model/geometry.h"

namespace morvent::conversion::docx {

// "#RRGGBB" in upper case; a component outside 0..255 is written as "FF"; alpha is not written.
inline std::string color_to_hex(const nimbel::common::Color& color) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const std::int32_t component : {color.r, color.g, color.b}) {
    const std::int32_t value = component < 0 || component > 255 ? 255 : component;
    text += kDigits[value >> 4];
    text += kDigits[value & 0xF];
  }
  return text;
}

}  // namespace morvent::conversion::docx
