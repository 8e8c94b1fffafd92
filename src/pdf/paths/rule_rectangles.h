#pragma once

#include <vector>

#include "model/path_records.h"

namespace morvent::base {

// Word processors and report generators draw table borders as thin filled rectangles, often
// many of them in one filled path. Such a path's thin rectangles are rules: they leave it as
// pieces of their own, which classification reads as lines.
class RuleRectangles {
 public:
  // Most rectangles of one path that are looked at; a larger path is art, not borders.
  static constexpr std::size_t kMaxRectangles = 1024;

  // When `path` is filled (not stroked, not advanced) and made only of two or more
  // axis-parallel rectangles, some of them thin, appends one piece per thin rectangle and one
  // piece holding the other rectangles (when there are any) to `out` and returns true. Returns
  // false and appends nothing otherwise, and also when a thin rectangle overlaps another
  // rectangle of the path that is not thin (the fill rule may cut it out of that one).
  static bool split_rule_rectangles(const nimbel::common::PathObject& path,
                                    std::vector<nimbel::common::PathObject>& out);
};

}  // namespace morvent::base
