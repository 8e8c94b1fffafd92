#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/geometry/line_advance.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/dominant_line_height.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextObject;

// The smallest multiple written: a multiple of exactly 1 reads as no spacing at all.
constexpr float kMinMultiple = 1.02f;

// The distance from one line to the next: the least-squares slope of the line centres over
// the line index, else the rectangle's height beyond the first line shared out.
float line_advance(const TextObject& text) {
  const std::size_t n = text.lines.size();
  const float fallback = (text.rect.height() - text.lines.front().rect.height()) / static_cast<float>(n - 1);
  const auto slope = utils::least_squares_index_slope(utils::line_box_centres(text));
  if (!slope || *slope == 0.0) return fallback;
  return static_cast<float>(std::abs(*slope));
}

}  // namespace

void PageLayout::resolve_paragraph_line_spacing(TextObject* text, nimbel::common::ConvertType type) {
  if (text == nullptr || type == nimbel::common::ConvertType::kDocx || text->lines.size() < 2 ||
      text->lines.front().spans.empty()) {
    return;
  }
  const float single = utils::resolve_dominant_metric_single_line_height(*text);
  const float advance = std::fmax(line_advance(*text), 1.0f);
  if (single <= 0.0f) {
    text->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
    text->line_spacing = advance;
    return;
  }
  const float multiple = std::floor(100.0f * advance / single + 0.5f) / 100.0f;
  text->line_spacing_type = nimbel::common::TextLineSpacingType::kMultiple;
  text->line_spacing = std::isfinite(multiple) ? std::max(multiple, kMinMultiple) : kMinMultiple;
}

}  // namespace morvent::core
