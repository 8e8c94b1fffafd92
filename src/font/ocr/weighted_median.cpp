/*
 * Both public medians share one routine and differ in the values they keep. It works on its own
 * copy, so filtering and sorting do not touch the caller's samples.
 */
#include "font/ocr/weighted_median.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

template <typename Keep>
float weighted_median_of(WeightedSizes samples, Keep keep) {
  std::erase_if(samples, [&keep](const auto& sample) { return !keep(sample.first) || sample.second <= 0; });
  if (samples.empty()) return 0.0f;
  std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int64_t total = 0;
  for (const auto& sample : samples) total += sample.second;
  // Rounds up, so weights 3 and 2 need 3 and give the lower value; equal weights also give the
  // lower one, never an average.
  const int64_t half = (total + 1) / 2;
  int64_t running = 0;
  for (const auto& [value, weight] : samples) {
    running += weight;
    if (running >= half) return value;
  }
  return samples.back().first;
}

}  // namespace

float weighted_median_positive(WeightedSizes samples) {
  return weighted_median_of(std::move(samples), [](float value) { return value > 0.0f && std::isfinite(value); });
}

float weighted_median_finite(WeightedSizes samples) {
  return weighted_median_of(std::move(samples), [](float value) { return std::isfinite(value); });
}

}  // namespace morvent::utils
