#include "analysis/merging/line_continuation.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "analysis/merging/non_blank_text.h"
#include "analysis/rows/vertical_rule.h"

namespace morvent::utils {
namespace {

// The horizontal extent of the two lines' positioned text.
struct TextExtent {
  float left = 0.0f;
  float right = 0.0f;
};

std::optional<TextExtent> text_extent(const nimbel::common::TextLine& above,
                                      const nimbel::common::TextLine& below) {
  const nimbel::common::Char* left_above = positioned_edge_char(above.spans, false);
  const nimbel::common::Char* right_above = positioned_edge_char(above.spans, true);
  const nimbel::common::Char* left_below = positioned_edge_char(below.spans, false);
  const nimbel::common::Char* right_below = positioned_edge_char(below.spans, true);
  if (left_above == nullptr || right_above == nullptr || left_below == nullptr ||
      right_below == nullptr) {
    return std::nullopt;
  }
  return TextExtent{std::min(left_above->box.left, left_below->box.left),
                    std::max(right_above->box.right, right_below->box.right)};
}

float centre_y(const nimbel::common::Rect& box) { return (box.top + box.bottom) * 0.5f; }

bool rule_reaches(const VerticalRule& rule, float y) { return rule.top <= y && y <= rule.bottom; }

}  // namespace

bool chars_share_source_fragment(const nimbel::common::Char& a, const nimbel::common::Char& b) {
  return a.source_object_id != 0 && a.source_object_id == b.source_object_id &&
         a.source_order != 0 && a.source_order == b.source_order;
}

bool line_has_wide_source_fragment_gap(const nimbel::common::TextLine& line) {
  const nimbel::common::Char* previous = nullptr;
  float previous_size = 0.0f;
  for (const nimbel::common::TextSpan& span : line.spans) {
    if (span.chars.empty()) continue;
    const nimbel::common::Char* first = first_visible_char(span);
    if (previous != nullptr && first != nullptr && previous->box.valid() && first->box.valid()) {
      const float size = std::max(span.style.font_size, previous_size);
      if (size > 0.0f && first->box.left - previous->box.right > size &&
          chars_share_source_fragment(*previous, *first)) {
        return true;
      }
    }
    if (const nimbel::common::Char* last = last_visible_char(span); last != nullptr) {
      previous = last;
      previous_size = span.style.font_size;
    }
  }
  return false;
}

bool is_continuable_line_end(wchar_t c) {
  switch (c) {
    case 0x0021:
    case 0x002E:
    case 0x003A:
    case 0x003F:
    case 0xFF01:
    case 0xFF1A:
    case 0xFF1F:
    case 0x3002:
      return false;
    default:
      return true;
  }
}

bool source_paint_order_continues(const nimbel::common::TextLine& above,
                                  const nimbel::common::TextLine& below) {
  const nimbel::common::Char* last = last_visible_char(above);
  const nimbel::common::Char* first = first_visible_char(below);
  if (last == nullptr || first == nullptr || last->source_object_id == 0 ||
      first->source_object_id == 0 || last->source_order == -1 || first->source_order == -1) {
    return false;
  }
  return static_cast<int64_t>(first->source_order) == static_cast<int64_t>(last->source_order) + 1;
}

bool vertically_ruled_text_band_encloses(const nimbel::common::TextLine& above,
                                         const nimbel::common::TextLine& below,
                                         const std::vector<nimbel::common::PathObject>* paths) {
  if (paths == nullptr) return false;
  const float centre_above = centre_y(above.rect);
  const float centre_below = centre_y(below.rect);
  // The text's extent is read at the first rule that reaches both lines; most pairs have none.
  std::optional<TextExtent> extent;
  bool extent_read = false;
  bool left_rule = false;
  bool right_rule = false;
  for (const nimbel::common::PathObject& path : *paths) {
    const std::optional<VerticalRule> rule = read_vertical_rule(path);
    if (!rule || !rule_reaches(*rule, centre_above) || !rule_reaches(*rule, centre_below)) continue;
    if (!extent_read) {
      extent = text_extent(above, below);
      extent_read = true;
    }
    if (!extent) return false;
    left_rule = left_rule || extent->left >= rule->x + rule->half_width;
    right_rule = right_rule || rule->x - rule->half_width >= extent->right;
    if (left_rule && right_rule) return true;
  }
  return false;
}

}  // namespace morvent::utils
