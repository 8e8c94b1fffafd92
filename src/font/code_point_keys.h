#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/font_info.h"

namespace morvent::base {

// Distinct code points a caller asks about (those of a font::WordCodePointSet, say): a view of
// the caller's vector, valid while that vector is unchanged.
class DistinctCodePoints {
 public:
  // From the vector itself only, so that a braced list still means a CodePointValues map.
  template <typename Vector>
    requires std::same_as<Vector, std::vector<uint32_t>>
  DistinctCodePoints(const Vector& code_points) : code_points_(&code_points) {}

  auto begin() const { return code_points_->begin(); }
  auto end() const { return code_points_->end(); }
  std::size_t size() const { return code_points_->size(); }
  bool empty() const { return code_points_->empty(); }

 private:
  const std::vector<uint32_t>* code_points_;
};

// The code point of an element of a metrics or coverage request: a key of a CodePointValues map,
// or one of DistinctCodePoints.
inline uint32_t code_point_of(uint32_t code_point) { return code_point; }
inline uint32_t code_point_of(const nimbel::common::CodePointValues::value_type& entry) { return entry.first; }

}  // namespace morvent::base
