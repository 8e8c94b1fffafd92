#pragma once

#include <string>

#include "model/geometry.h"

namespace velppt {

// A value truncated toward zero and limited to the int range (NaN gives 0).
int truncate_to_int(double value);
// Rounded to the nearest integer, halves away from zero, limited to the int range.
int round_half_away(double value);
// Points as EMU: points x 12700, truncated.
int to_emu(double points);
// A length as EMU that is never negative (DrawingML extents and widths).
int to_extent_emu(double points);
// Six upper-case hexadecimal digits, red first.
std::string hex_color(const nimbel::common::Color& color);
// A number as "%.9g" writes it.
std::string float_text(double value);

}  // namespace velppt
