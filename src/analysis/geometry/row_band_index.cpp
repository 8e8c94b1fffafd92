/*
 * Narrows the search for vertically overlapping boxes by listing box indices under every
 * horizontal band they touch. The constructor fixes the bands, `file` enters an index, and the
 * queries gather the bands of a box and filter by index. Filing and querying share band_of, so
 * overlapping extents meet in at least one band. The band origin and height must therefore stay
 * fixed once anything is filed.
 */
#include "analysis/geometry/row_band_index.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

constexpr std::size_t kMaxBands = 4096;

bool has_number_extent(const Rect& box) { return !std::isnan(box.top) && !std::isnan(box.bottom); }

// The box's vertical extent whichever way round its edges are. For a valid box and for an
// invalid one alike, is_overlap_on_y with no tolerance implies that these extents overlap.
double extent_low(const Rect& box) { return std::min(box.top, box.bottom); }
double extent_high(const Rect& box) { return std::max(box.top, box.bottom); }

}  // namespace

RowBandIndex::RowBandIndex(const std::vector<Rect>& extent_boxes) {
  double low = INFINITY;
  double high = -INFINITY;
  std::vector<double> heights;
  heights.reserve(extent_boxes.size());
  for (const Rect& box : extent_boxes) {
    // Infinite edges can still be filed, ending up in an edge band, but here they would make the
    // span infinite.
    if (!has_number_extent(box) || !std::isfinite(box.top) || !std::isfinite(box.bottom)) continue;
    low = std::min(low, extent_low(box));
    high = std::max(high, extent_high(box));
    heights.push_back(extent_high(box) - extent_low(box));
  }
  std::size_t count = 1;
  if (!heights.empty() && high > low) {
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                     heights.end());
    const double span = high - low;
    const double median = heights[heights.size() / 2];
    // A zero median falls back on the whole span. The second bound limits the count: a span of
    // 10000 with median 2 would need 5000 bands, so the height rises to about 2.44.
    band_height_ = std::max(median > 0.0 ? median : span, span / static_cast<double>(kMaxBands));
    // The extra band takes the far edge itself: span 100 and height 10 give 11 bands, and the
    // coordinate at distance 100 falls in band 10.
    count = std::min(kMaxBands, static_cast<std::size_t>(std::ceil(span / band_height_)) + 1);
    low_ = low;
  }
  // There is at least one band even without boxes, so the size minus one in band_of cannot wrap.
  bands_.resize(count);
}

std::size_t RowBandIndex::band_of(double y) const {
  const double band = std::floor((y - low_) / band_height_);
  // Negative values must be caught before the cast, since converting them to an unsigned index is
  // undefined; the upper clamp precedes the cast for the same reason.
  if (!(band > 0.0)) return 0;
  return static_cast<std::size_t>(std::min(band, static_cast<double>(bands_.size() - 1)));
}

void RowBandIndex::file(std::size_t index, const Rect& box) {
  if (!has_number_extent(box)) {
    everywhere_.push_back(index);
    return;
  }
  const std::size_t last = band_of(extent_high(box));
  for (std::size_t b = band_of(extent_low(box)); b <= last; ++b) bands_[b].push_back(index);
}

std::vector<std::size_t> RowBandIndex::candidates_after(const Rect& box, std::size_t after) const {
  return candidates(box, [after](std::size_t i) { return i > after; });
}

std::vector<std::size_t> RowBandIndex::candidates_before(const Rect& box, std::size_t before) const {
  return candidates(box, [before](std::size_t i) { return i < before; });
}

template <typename Keep>
std::vector<std::size_t> RowBandIndex::candidates(const Rect& box, Keep keep) const {
  std::vector<std::size_t> found;
  auto take = [&](const std::vector<std::size_t>& indices) {
    for (const std::size_t i : indices) {
      if (keep(i)) found.push_back(i);
    }
  };
  take(everywhere_);
  if (!has_number_extent(box)) {
    for (const std::vector<std::size_t>& band : bands_) take(band);
  } else {
    const std::size_t last = band_of(extent_high(box));
    for (std::size_t b = band_of(extent_low(box)); b <= last; ++b) take(bands_[b]);
  }
  // A box spanning several bands is found several times, and std::unique removes only neighbouring
  // duplicates, so the sort must come first.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace morvent::utils
