/*
 * Zeroes a span's character spacing; a horizontal scale below 1 becomes 100, while one of 85
 * stays.
 */
#include "font/font_adjuster.h"

namespace font {

void FontAdjuster::clear_docx_character_spacing(nimbel::common::TextSpan& span, bool exact) {
  constexpr int32_t kNaturalScale = 100;
  span.style.char_spacing = 0.0f;
  if (span.style.horizontal_scale < 1) span.style.horizontal_scale = kNaturalScale;
  span.style.has_char_spacing = exact;
}

}  // namespace font
