#include "font/ocr/weighted_median.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {

float weighted_median_positive(WeightedSizes samples) {
  std::erase_if(samples, [](const auto& sample) {
    return !(sample.first > 0.0f && std::isfinite(sample.first)) || sample.second <= 0;
  });
  if (samples.empty()) return 0.0f;
  std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int64_t total = 0;
  for (const auto& sample : samples) total += sample.second;
  const int64_t half = (total + 1) / 2;
  int64_t running = 0;
  for (const auto& [value, weight] : samples) {
    running += weight;
    if (running >= half) return value;
  }
  return samples.back().first;
}

}  // namespace morvent::utils
