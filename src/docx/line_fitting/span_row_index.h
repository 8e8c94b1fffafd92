#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "model/geometry.h"

namespace morvent::common {

// Boxes filed by the bands of page height they cross, so that a search for the boxes beside
// one box reads only its own bands instead of the whole page.
class SpanRowIndex {
 public:
  explicit SpanRowIndex(const std::vector<nimbel::common::Rect>& boxes);

  // Every index, ascending, of a box that may share some height with `box` (a superset of the
  // boxes whose vertical gap to it is at most zero).
  void candidates(const nimbel::common::Rect& box, std::vector<std::size_t>& out) const;

 private:
  std::size_t count_;
  std::unordered_map<long long, std::vector<std::size_t>> bands_;
  std::vector<std::size_t> everywhere_;  // too tall or too far out to file: read for every box
};

}  // namespace morvent::common
