#pragma once

#include <optional>
#include <vector>

namespace morvent::common {

// The median of the positive finite values (the mean of the two middle ones of an even count);
// none when there is no such value. Width, pitch and size statistics of the line fitting use it.
std::optional<double> positive_finite_median(std::vector<double> values);

}  // namespace morvent::common
