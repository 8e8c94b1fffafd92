#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "model/geometry.h"

namespace morvent::conversion::xlsx {

// The page-wide boxes of a page's row bands, in band order (ascending top), with the tallest
// band's height, so that the bands beside a height are found by binary search.
class RowBandBoxes {
 public:
  // Appends a band below the last one (its top not above the last top).
  void add(const nimbel::common::Rect& box) {
    boxes_.push_back(box);
    tallest_ = std::max(tallest_, box.bottom - box.top);
  }
  bool empty() const { return boxes_.empty(); }
  const std::vector<nimbel::common::Rect>& all() const { return boxes_; }
  // The bands, in band order, that can reach within `margin` of height `y`: a superset of those
  // with top <= y + margin and bottom >= y - margin (one more margin of slack below covers
  // rounding). Every band for a height that is not finite.
  std::span<const nimbel::common::Rect> near(float y, float margin) const {
    if (!std::isfinite(y)) return boxes_;
    const auto top_below = [](const nimbel::common::Rect& box, float v) { return box.top < v; };
    const auto first = std::lower_bound(boxes_.begin(), boxes_.end(), y - 2.0f * margin - tallest_, top_below);
    const auto last = std::upper_bound(boxes_.begin(), boxes_.end(), y + margin,
                                       [](float v, const nimbel::common::Rect& box) { return v < box.top; });
    return first < last ? std::span<const nimbel::common::Rect>(first, last) : std::span<const nimbel::common::Rect>();
  }

 private:
  std::vector<nimbel::common::Rect> boxes_;
  float tallest_ = 0.0f;
};

}  // namespace morvent::conversion::xlsx
