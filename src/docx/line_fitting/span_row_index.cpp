#include "docx/line_fitting/span_row_index.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace morvent::common {
namespace {

using nimbel::common::Rect;

constexpr double kBandHeight = 16.0;   // points: about one line of body text
constexpr double kMaxBands = 64.0;     // a taller box is read for every search
constexpr double kMaxCoordinate = 1.0e7;

// The first and last band a box's height crosses; none when the box is too tall, not finite
// or too far out to file.
std::optional<std::pair<long long, long long>> band_range(const Rect& box) {
  const double top = box.top;
  const double bottom = box.bottom;
  if (!std::isfinite(top) || !std::isfinite(bottom) || std::fabs(top) > kMaxCoordinate ||
      std::fabs(bottom) > kMaxCoordinate) {
    return std::nullopt;
  }
  const double first = std::floor(std::min(top, bottom) / kBandHeight);
  const double last = std::floor(std::max(top, bottom) / kBandHeight);
  if (last - first >= kMaxBands) return std::nullopt;
  return std::make_pair(static_cast<long long>(first), static_cast<long long>(last));
}

}  // namespace

SpanRowIndex::SpanRowIndex(const std::vector<Rect>& boxes) : count_(boxes.size()) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto range = band_range(boxes[i]);
    if (!range) {
      everywhere_.push_back(i);
      continue;
    }
    for (long long band = range->first; band <= range->second; ++band) bands_[band].push_back(i);
  }
}

void SpanRowIndex::candidates(const Rect& box, std::vector<std::size_t>& out) const {
  out.clear();
  const auto range = band_range(box);
  if (!range) {
    for (std::size_t i = 0; i < count_; ++i) out.push_back(i);
    return;
  }
  out = everywhere_;
  for (long long band = range->first; band <= range->second; ++band) {
    const auto found = bands_.find(band);
    if (found != bands_.end()) out.insert(out.end(), found->second.begin(), found->second.end());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace morvent::common
