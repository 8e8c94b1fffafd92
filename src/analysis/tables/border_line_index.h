#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "model/geometry.h"

namespace morvent::core {

// Axis-parallel line segments by their fixed coordinate (the first end's x for a vertical
// segment, its y for a horizontal one), so that a cell side asks only for the lines that can
// run along it. A segment counts as parallel to an axis as the segment tests take it: its two
// fixed coordinates differ by at most 1e-6.
class BorderLineIndex {
 public:
  // Files segment `index`, from p1 to p2, under each axis it is parallel to.
  void add(std::size_t index, const nimbel::common::Point& p1, const nimbel::common::Point& p2);

  // The indices, ascending, of the segments along the side's axis (vertical or not) whose
  // fixed coordinate lies within `tolerance` of `coord`; a segment a hair beyond may be among
  // them. The reference stays valid until the next call.
  const std::vector<std::size_t>& near(double coord, bool vertical, double tolerance);

 private:
  struct Entry {
    double fixed;
    std::size_t index;
  };
  std::array<std::vector<Entry>, 2> by_fixed_;  // [0] horizontal, [1] vertical
  bool sorted_ = true;
  std::vector<std::size_t> hits_;
};

}  // namespace morvent::core
