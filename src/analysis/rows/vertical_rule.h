#pragma once

#include <optional>

#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// A vertical rule read from a path: its centre x, half its stroke width and its y range.
struct VerticalRule {
  float x = 0.0f;
  float half_width = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// The rule a path draws when it is a vertical line with two endpoints; nothing otherwise.
std::optional<VerticalRule> read_vertical_rule(const nimbel::common::PathObject& path);

// The rule stands clear of both glyph boxes between them and reaches both glyphs' centre
// height.
bool rule_stands_between(const VerticalRule& rule, const nimbel::common::Char& left,
                         const nimbel::common::Char& right);
// The rule's band overlaps the box, and the rule reaches the box's centre height.
bool rule_band_overlaps(const VerticalRule& rule, const nimbel::common::Rect& box);

// The path is a vertical rule standing in the gap between `left` and `right` (clear of both
// glyph boxes) and reaching the centre height of both glyphs.
bool vertical_path_separates(const nimbel::common::Char& left, const nimbel::common::Char& right,
                             const nimbel::common::PathObject& path);

}  // namespace morvent::utils
