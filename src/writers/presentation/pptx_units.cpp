/*
 * Turns measurements, colours and numbers into the integers and texts written to slides, with each
 * conversion to int passing through one clamp, so values out of range saturate.
 */
#include "writers/presentation/pptx_units.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/ooxml_units.h"
#include "utils/color_text.h"

namespace velppt {

namespace {

using nimbel::common::kEmuPerPoint;

int clamp_to_int(double value) {
  // std::clamp would return NaN unchanged, and casting that to int is undefined.
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kLow, kHigh));
}

}  // namespace

int truncate_to_int(double value) { return clamp_to_int(std::trunc(value)); }

int round_half_away(double value) { return clamp_to_int(std::round(value)); }

// For example, 0.5 points gives 6350, while 0.00005 points is 0.635 EMU and gives 0.
int to_emu(double points) { return truncate_to_int(points * kEmuPerPoint); }

int to_extent_emu(double points) { return std::max(0, to_emu(points)); }

std::string hex_color(const nimbel::common::Color& color) {
  std::string text = morvent::utils::ColorText::color_to_hex_string(color, false, false).substr(1);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string float_text(double value) {
  char text[32];
  // Nine significant digits are enough to restore any float.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace velppt
