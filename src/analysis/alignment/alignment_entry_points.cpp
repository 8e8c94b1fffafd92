#include "analysis/alignment/alignment_entry_points.h"

#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/alignment/visible_glyph_rect.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;

// Zone bounds used when the configured ones leave no middle zone.
constexpr float kFallbackZoneLow = 0.33f;
constexpr float kFallbackZoneHigh = 0.67f;
// Gap differences below this share of W (or the font size) are balanced.
constexpr float kBalancedGapShare = 0.05f;
// Font size assumed for the balance test when the line has none.
constexpr float kDefaultSize = 2.0f;
// Vertical placement: gaps differing by at most this share of the height (halved) are centred.
constexpr float kVerticalCentreShare = 0.15f;

AlignmentResult with_gaps(const Rect& container, const Rect& visible, AlignmentType alignment) {
  return {alignment, std::max(0.0f, visible.left - container.left), std::max(0.0f, container.right - visible.right),
          false};
}

AlignmentType single_line_zone(const Rect& container, const nimbel::common::TextLine& line, const AlignSettings& s,
                               bool& fills) {
  const Rect& b = line.rect;
  const float raw_width = container.right - container.left;
  const float w = std::max(1.0f, raw_width);
  const float lg = std::max(0.0f, b.left - container.left);
  const float rg = std::max(0.0f, container.right - b.right);
  const float size = line.spans.empty() ? 0.0f : line.spans.front().style.font_size;
  if (3.0f * size > raw_width && size > std::fabs(lg - rg)) return AlignmentType::kCenter;

  const bool wide = w > s.zone_width_split;
  float lo = std::clamp(wide ? s.zone_low_wide : s.zone_low_narrow, 0.0f, 0.5f);
  float hi = std::clamp(wide ? s.zone_high_wide : s.zone_high_narrow, 0.5f, 1.0f);
  if (!(lo < hi)) {
    lo = kFallbackZoneLow;
    hi = kFallbackZoneHigh;
  }
  const float centre = ((b.left + b.right) / 2.0f - container.left) / w;
  if (centre > hi) return AlignmentType::kRight;
  if (centre < lo) return AlignmentType::kLeft;

  const float l = lg / w;
  const float r = rg / w;
  if (l < s.zone_fill_ratio && r < s.zone_fill_ratio) {
    fills = true;
    return AlignmentType::kLeft;
  }
  const bool left_tight = l <= s.zone_tight_ratio || lg <= s.zone_tight_gap;
  const bool right_tight = r <= s.zone_tight_ratio || rg <= s.zone_tight_gap;
  if (left_tight == right_tight) return AlignmentType::kCenter;
  if (std::fabs(lg - rg) < std::max(size > 0.0f ? size : kDefaultSize, kBalancedGapShare * w)) {
    return AlignmentType::kCenter;
  }
  if (left_tight) return AlignmentType::kLeft;
  return (b.right - b.left) / w < s.wide_line_ratio ? AlignmentType::kRight : AlignmentType::kLeft;
}

}  // namespace

AlignmentResult parse_alignment_optimized(const Rect& container, const nimbel::common::TextObject& text,
                                          const AlignSettings& settings, bool /*in_table_cell*/) {
  return parse_alignment_optimized(container, text, get_visible_glyph_rects(text), settings);
}

AlignmentResult parse_alignment_optimized(const Rect& container, const nimbel::common::TextObject& text,
                                          const VisibleGlyphRects& visible, const AlignSettings& settings) {
  return with_gaps(container, visible.text, VelAlignUtils(settings).classify(container, text, visible));
}

AlignmentResult parse_alignment_three_zone(const Rect& container, const nimbel::common::TextObject& text,
                                           const AlignSettings& settings, bool in_table_cell) {
  if (text.lines.size() != 1 || !settings.zone_single_line_rule) {
    return parse_alignment_optimized(container, text, settings, in_table_cell);
  }
  bool fills = false;
  const AlignmentType alignment = single_line_zone(container, text.lines.front(), settings, fills);
  AlignmentResult result = with_gaps(container, get_visible_glyph_rect(text), alignment);
  result.fills_container = fills;
  return result;
}

AlignmentType compute_vertical_alignment(const Rect& container, const Rect& box) {
  const float h = container.bottom - container.top;
  if (!(h > 0.0f) || !box.valid()) return AlignmentType::kUndetermined;
  const float above = std::max(0.0f, box.top - container.top);
  const float below = std::max(0.0f, container.bottom - box.bottom);
  if (std::fabs(above - below) / 2.0f <= kVerticalCentreShare * h) return AlignmentType::kCenter;
  return below > 2.0f * above ? AlignmentType::kTop : AlignmentType::kBottom;
}

AlignmentType compute_vertical_alignment(const Rect& container, const nimbel::common::TextObject* text) {
  if (text == nullptr || text->lines.empty()) return AlignmentType::kUndetermined;
  return compute_vertical_alignment(container, text->rect);
}

}  // namespace morvent::utils
