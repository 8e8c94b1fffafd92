/*
 * Filters its own copy of the values, then selects the middle without a full sort.
 */
#include "model/positive_finite_median.h"

#include <algorithm>
#include <cmath>

namespace morvent::common {

std::optional<double> positive_finite_median(std::vector<double> values) {
  std::erase_if(values, [](double value) { return !(std::isfinite(value) && value > 0.0); });
  if (values.empty()) return std::nullopt;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // Everything before middle is no greater, so its maximum is the lower middle value: {4, 1, 3, 2}
  // gives 2.5.
  return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

}  // namespace morvent::common
