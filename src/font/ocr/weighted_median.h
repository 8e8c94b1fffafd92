#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace morvent::utils {

// (value, weight) pairs of the OCR size passes.
using WeightedSizes = std::vector<std::pair<float, int32_t>>;

// The first value, in ascending order, at which the running weight reaches (total + 1) / 2 in
// integer division; pairs whose value is not positive finite or whose weight is not positive
// are left out. 0 when none is left.
float weighted_median_positive(WeightedSizes samples);

// The same median over the finite values (zero and negative ones count) with a positive weight.
float weighted_median_finite(WeightedSizes samples);

}  // namespace morvent::utils
