/*
 * Narrows overlap tests between boxes to a few candidates. The constructor splits the included
 * boxes into thin ones, sorted by cross-axis start, and wide ones kept in a plain list; a query
 * then binary-searches the thin starts and adds the wide boxes. The box vector is held by
 * reference, so it must outlive this object and stay unchanged.
 */
#include "pdf/paths/cross_axis_window.h"

#include <algorithm>
#include <cmath>

namespace morvent::base {
namespace {

constexpr float kThinExtent = 8.0f;          // boxes at most this deep across go in the window
constexpr float kWindowCoordinateLimit = 1.0e6f;  // beyond this, float steps reach a point
constexpr double kWindowMargin = 1.0;        // covers rounding of the window bound

}  // namespace

CrossAxisWindow::CrossAxisWindow(const std::vector<nimbel::common::Rect>& boxes,
                                 const std::vector<bool>& included, bool horizontal)
    : boxes_(boxes), horizontal_(horizontal) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!included[i]) continue;
    const float start = start_of(boxes[i]);
    const float end = end_of(boxes[i]);
    const bool thin = end - start <= kThinExtent && std::fabs(start) <= kWindowCoordinateLimit &&
                      std::fabs(end) <= kWindowCoordinateLimit;
    if (thin) {
      thin_.push_back(static_cast<std::int32_t>(i));
      // The largest extent sets how far back a query must look, so a single deep box would widen
      // the window for all; that is why deep boxes go to the wide list.
      thin_extent_ = std::max(thin_extent_, static_cast<double>(end) - start);
    } else {
      wide_.push_back(static_cast<std::int32_t>(i));
    }
  }
  std::sort(thin_.begin(), thin_.end(), [&](std::int32_t a, std::int32_t b) {
    return start_of(boxes_[a]) < start_of(boxes_[b]);
  });
  thin_starts_.reserve(thin_.size());
  for (const std::int32_t i : thin_) thin_starts_.push_back(start_of(boxes_[i]));
}

float CrossAxisWindow::start_of(const nimbel::common::Rect& box) const {
  return horizontal_ ? box.top : box.left;
}

float CrossAxisWindow::end_of(const nimbel::common::Rect& box) const {
  return horizontal_ ? box.bottom : box.right;
}

// Thin boxes j overlapping box i across satisfy start_i - thin_extent <= start_j <= end_i.
std::pair<std::size_t, std::size_t> CrossAxisWindow::window_of(std::int32_t i) const {
  const nimbel::common::Rect& box = boxes_[i];
  // With a thin extent of 2, a box from 100 to 101 searches starts from 97 to 101: 100 - 2, less
  // the margin of 1.
  const auto lowest =
      static_cast<float>(static_cast<double>(start_of(box)) - thin_extent_ - kWindowMargin);
  const float highest = end_of(box);
  const auto first = std::lower_bound(thin_starts_.begin(), thin_starts_.end(), lowest);
  // The upper bound keeps starts equal to the box's end, so boxes that only touch are found too.
  const auto last = std::upper_bound(first, thin_starts_.end(), highest);
  return {static_cast<std::size_t>(first - thin_starts_.begin()),
          static_cast<std::size_t>(last - thin_starts_.begin())};
}

}  // namespace morvent::base
