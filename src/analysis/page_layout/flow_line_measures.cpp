#include <algorithm>

#include "analysis/merging/visual_line.h"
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

bool text_line_less_for_paragraph_split(const TextLine& a, const TextLine& b) {
  if (utils::VisualLine::is_same_visual_line(a, b)) return a.rect.left < b.rect.left;
  return a.rect.top < b.rect.top;
}

}  // namespace morvent::core
