/*
 * Takes a line's height as the largest of its box, font sizes and line heights, so a box tighter
 * than its glyphs cannot shrink it.
 */
#include <algorithm>

#include "analysis/page_layout/flow_text_split.h"

namespace morvent::core {

using nimbel::common::TextLine;

float flow_line_measure(const TextLine& line) {
  if (!line.rect.valid()) return 0.0f;
  float measure = std::max(line.rect.height(), 0.0f);
  for (const auto& span : line.spans) {
    measure = std::max(measure, span.style.font_size);
    if (span.style.line_height > 0.0f) measure = std::max(measure, span.style.line_height);
  }
  return measure;
}

}  // namespace morvent::core
