#include "analysis/paragraphs/paragraph_alignment_rules.h"

#include <algorithm>

#include "analysis/merging/natural_wrap.h"
#include "analysis/paragraphs/dominant_line_height.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// A single row may be this much taller than its line height (and 1.6 times it).
constexpr float kRowHeightSlack = 4.0f;
constexpr float kRowHeightShare = 1.6f;
// A right-aligned row fills at most this share of the container ...
constexpr float kRightRowMaxShare = 0.92f;
// ... leaves at least max(this share, kRightLeftGapMin) free on the left ...
constexpr float kRightLeftGapShare = 0.12f;
constexpr float kRightLeftGapMin = 24.0f;
// ... at most max(this share, kRightRightGapMin) on the right ...
constexpr float kRightRightGapShare = 0.09f;
constexpr float kRightRightGapMin = 6.0f;
// ... and on the left at least twice the right gap and this much more.
constexpr float kRightGapExcess = 4.0f;

}  // namespace

bool TextParser::is_single_visual_row(const TextObject& text) {
  if (text.lines.size() != 1 || !text.rect.valid()) return false;
  const float d = utils::resolve_dominant_metric_single_line_height(text);
  if (!(d > 0.0f)) return true;
  const Rect& line = text.lines.front().rect;
  const float height = line.valid() ? line.height() : text.rect.height();
  return std::max(d + kRowHeightSlack, kRowHeightShare * d) >= height;
}

bool reads_as_single_row_right(const Rect& container, const TextObject& text) {
  if (text.type == ObjectType::kOrderedList || text.type == ObjectType::kUnorderedList) return false;
  if (!TextParser::is_single_visual_row(text)) return false;
  const float w = text.rect.right - text.rect.left;
  if (!text.rect.valid() || !(w > 0.0f)) return false;
  const float container_width = std::max(1.0f, container.right - container.left);
  const float left_gap = std::max(0.0f, text.rect.left - container.left);
  const float right_gap = std::max(0.0f, container.right - text.rect.right);
  return w <= kRightRowMaxShare * container_width &&
         left_gap >= std::max(kRightLeftGapShare * container_width, kRightLeftGapMin) &&
         right_gap <= std::max(kRightRightGapShare * container_width, kRightRightGapMin) &&
         left_gap >= 2.0f * right_gap + kRightGapExcess;
}

bool centred_ocr_text_wraps(const Rect& container, const TextObject& text) {
  for (std::size_t k = 0; k + 1 < text.lines.size(); ++k) {
    if (utils::NaturalWrap::source_boundary_requires_natural_wrap(text.lines[k], text.lines[k + 1], container)) {
      return true;
    }
  }
  return false;
}

bool paragraph_takes_tab_stops(nimbel::common::AlignmentType stored, nimbel::common::AlignmentType classified,
                               std::size_t line_count) {
  using nimbel::common::AlignmentType;
  if (stored == AlignmentType::kLeft) return classified != AlignmentType::kUndetermined || line_count == 1;
  return stored == AlignmentType::kJustify && line_count == 1;
}

}  // namespace morvent::core
