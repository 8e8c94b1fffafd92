#include "analysis/merging/flow_indents.h"

#include <algorithm>
#include <cmath>

#include "analysis/merging/line_continuation.h"
#include "analysis/merging/natural_wrap.h"
#include "analysis/merging/non_blank_text.h"

namespace morvent::utils {
namespace {

int count_valid_lines(const nimbel::common::TextObject& text) {
  return static_cast<int>(std::count_if(text.lines.begin(), text.lines.end(), is_valid_text_line));
}

}  // namespace

float flow_indent_threshold(float font_size) {
  constexpr float kIndentPerFontSize = 0.35f;
  constexpr float kMinIndent = 1.5f;
  return std::max(kIndentPerFontSize * font_size, kMinIndent);
}

bool is_ocr_hanging_indent_continuation(const nimbel::common::TextLine& above,
                                        const nimbel::common::TextLine& below,
                                        const nimbel::common::Rect& container, float font_size) {
  constexpr float kHangingReachPerFontSize = 2.5f;
  if (!above.rect.valid() || !below.rect.valid() || !container.valid() || !(font_size > 0.0f)) {
    return false;
  }
  return below.rect.left - above.rect.left >= flow_indent_threshold(font_size) &&
         above.rect.left <= container.left + font_size &&
         below.rect.left <= container.left + kHangingReachPerFontSize * font_size;
}

bool is_native_first_line_indent_continuation(const nimbel::common::TextObject& upper,
                                              const nimbel::common::TextLine& above,
                                              const nimbel::common::TextLine& below,
                                              const nimbel::common::Rect* container,
                                              float font_size) {
  constexpr float kEdgeSlackPerFontSize = 0.4f;
  constexpr float kMinEdgeSlack = 1.0f;
  if (container == nullptr || !container->valid() || !(font_size > 0.0f) ||
      count_valid_lines(upper) != 1 || !above.rect.is_overlap_on_x(below.rect, 0.0f)) {
    return false;
  }
  const float edge_slack = std::max(kEdgeSlackPerFontSize * font_size, kMinEdgeSlack);
  return above.rect.left - below.rect.left >= flow_indent_threshold(font_size) &&
         std::fabs(below.rect.left - container->left) <= edge_slack &&
         source_paint_order_continues(above, below) &&
         NaturalWrap::source_boundary_requires_natural_wrap(above, below, *container);
}

}  // namespace morvent::utils
