#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"

namespace morvent::base {

// Finds the boxes that may touch a given box across a rule axis (y for horizontal rules, x for
// vertical ones). Rules are thin across their axis, so most boxes are found through a window in
// cross-axis order; the few thick or far-out ones are offered to every query. A box that
// overlaps the queried one across the axis (edges included) is always offered.
class CrossAxisWindow {
 public:
  // Indexes the boxes whose `included` flag is set; their coordinates must be finite.
  CrossAxisWindow(const std::vector<nimbel::common::Rect>& boxes,
                  const std::vector<bool>& included, bool horizontal);

  // Calls `visit(j)` for candidate boxes j > i, each once, in no particular order.
  template <typename Visit>
  void for_each_later_candidate(std::int32_t i, Visit visit) const {
    const auto [first, last] = window_of(i);
    for (std::size_t k = first; k < last; ++k) {
      if (thin_[k] > i) visit(thin_[k]);
    }
    for (const std::int32_t j : wide_) {
      if (j > i) visit(j);
    }
  }

 private:
  std::pair<std::size_t, std::size_t> window_of(std::int32_t i) const;
  float start_of(const nimbel::common::Rect& box) const;
  float end_of(const nimbel::common::Rect& box) const;

  const std::vector<nimbel::common::Rect>& boxes_;
  bool horizontal_;
  std::vector<std::int32_t> thin_;  // ascending cross-axis start
  std::vector<float> thin_starts_;
  std::vector<std::int32_t> wide_;
  double thin_extent_ = 0.0;  // largest cross-axis extent among thin boxes
};

}  // namespace morvent::base
