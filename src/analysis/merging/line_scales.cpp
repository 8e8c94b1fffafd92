#include "analysis/merging/line_scales.h"

#include <algorithm>

#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

// 4 x min >= 3 x max: the smaller height is at least three quarters of the larger.
bool heights_within_scale(float a, float b) {
  return 4.0f * std::min(a, b) >= 3.0f * std::max(a, b);
}

}  // namespace

float source_text_line_height(const nimbel::common::TextLine& line) {
  float height = line.rect.valid() ? line.rect.height() : 0.0f;
  for (const nimbel::common::TextSpan& span : line.spans) {
    height = std::max(height, span.style.font_size);
    if (span.style.line_height > 0.0f) height = std::max(height, span.style.line_height);
  }
  return height;
}

bool source_line_box_scales_are_compatible(const nimbel::common::TextLine& a,
                                           const nimbel::common::TextLine& b) {
  const float ha = a.rect.height();
  const float hb = b.rect.height();
  if (!is_positive_finite(ha) || !is_positive_finite(hb)) return true;
  return heights_within_scale(ha, hb);
}

std::optional<nimbel::common::Rect> source_line_ink_rect(const nimbel::common::TextLine& line,
                                                         const OcrInkRects* ink_rects) {
  if (ink_rects == nullptr) return std::nullopt;
  std::optional<nimbel::common::Rect> ink;
  for (const nimbel::common::TextSpan& span : line.spans) {
    if (span.source_line_id == 0) continue;
    const auto found = ink_rects->find(span.source_line_id);
    if (found == ink_rects->end() || !found->second.valid()) continue;
    if (ink) {
      ink->union_rect(found->second, false);
    } else {
      ink = found->second;
    }
  }
  return ink;
}

std::optional<bool> source_line_ink_scales_are_compatible(const nimbel::common::TextLine& a,
                                                          const nimbel::common::TextLine& b,
                                                          const OcrInkRects* ink_rects) {
  const std::optional<nimbel::common::Rect> ink_a = source_line_ink_rect(a, ink_rects);
  const std::optional<nimbel::common::Rect> ink_b = source_line_ink_rect(b, ink_rects);
  if (!ink_a || !ink_b) return std::nullopt;
  const float ha = ink_a->height();
  const float hb = ink_b->height();
  if (!is_positive_finite(ha) || !is_positive_finite(hb)) return std::nullopt;
  return heights_within_scale(ha, hb);
}

}  // namespace morvent::utils
