#include <algorithm>

#include "analysis/merging/visual_line.h"
#include "analysis/page_layout/flow_text_split.h"
#include "model/text_code_points.h"

namespace morvent::core {

using nimbel::common::Rect;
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

float resolve_docx_visible_line_height(const TextLine& line) {
  Rect ink;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) {
      const bool blank = c.code_point == 0 || c.code_point == 0x0A || c.code_point == 0x0D ||
                         utils::is_blank_code_point(c.code_point, utils::BlankSet::kWordSpaces);
      if (!blank && c.box.valid()) ink.union_rect(c.box, false);
    }
  }
  return ink.valid() ? ink.height() : 0.0f;
}

}  // namespace morvent::core
