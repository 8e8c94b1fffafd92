#include "analysis/tables/border_line_index.h"

#include <algorithm>
#include <cmath>

namespace morvent::core {
namespace {

// As the segment tests: end coordinates this close make a segment axis-parallel.
constexpr double kAxisParallelLimit = 1e-6;
// Widens the search so that rounding of the coordinates never drops a segment on the edge.
constexpr double kSearchSlack = 1e-3;

// Written as the segment tests write it, so that a NaN second end counts as parallel there too.
bool is_axis_parallel(float fixed1, float fixed2) {
  return !(std::fabs(static_cast<double>(fixed1) - fixed2) > kAxisParallelLimit);
}

}  // namespace

void BorderLineIndex::add(std::size_t index, const nimbel::common::Point& p1, const nimbel::common::Point& p2) {
  // A segment with a non-finite fixed coordinate is within no tolerance of any side.
  if (std::isfinite(p1.y) && is_axis_parallel(p1.y, p2.y)) by_fixed_[0].push_back({p1.y, index});
  if (std::isfinite(p1.x) && is_axis_parallel(p1.x, p2.x)) by_fixed_[1].push_back({p1.x, index});
  sorted_ = false;
}

const std::vector<std::size_t>& BorderLineIndex::near(double coord, bool vertical, double tolerance) {
  if (!sorted_) {
    for (std::vector<Entry>& entries : by_fixed_) {
      std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.fixed < b.fixed; });
    }
    sorted_ = true;
  }
  hits_.clear();
  if (!std::isfinite(coord)) return hits_;
  const std::vector<Entry>& entries = by_fixed_[vertical ? 1 : 0];
  const double reach = tolerance + kSearchSlack;
  auto it = std::lower_bound(entries.begin(), entries.end(), coord - reach,
                             [](const Entry& e, double value) { return e.fixed < value; });
  for (; it != entries.end() && it->fixed <= coord + reach; ++it) hits_.push_back(it->index);
  std::sort(hits_.begin(), hits_.end());
  return hits_;
}

}  // namespace morvent::core
