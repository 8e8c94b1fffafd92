#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/geometry/row_band_index.h"
#include "model/geometry.h"

namespace morvent::conversion::xlsx {

// The page-wide boxes of a page's row bands, in band order (ascending top), filed in row bands
// so that the bands beside a height are found without reading all of them.
class RowBandBoxes {
 public:
  RowBandBoxes() : index_(boxes_) {}
  explicit RowBandBoxes(std::vector<nimbel::common::Rect> boxes) : boxes_(std::move(boxes)), index_(boxes_) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) index_.file(i, boxes_[i]);
  }
  bool empty() const { return boxes_.empty(); }
  const std::vector<nimbel::common::Rect>& all() const { return boxes_; }
  // Ascending (band order): a superset of the bands with top <= y + margin and
  // bottom >= y - margin (twice the margin and a few units of y's precision cover rounding).
  // Every band for a height that is not a number.
  std::vector<std::size_t> near(float y, float margin) const {
    const float reach = 2.0f * margin + 1e-6f * std::fabs(y);
    return index_.candidates_before({0.0f, y - reach, 0.0f, y + reach}, boxes_.size());
  }

 private:
  std::vector<nimbel::common::Rect> boxes_;
  utils::RowBandIndex index_;
};

}  // namespace morvent::conversion::xlsx
