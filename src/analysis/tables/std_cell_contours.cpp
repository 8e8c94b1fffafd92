#include "analysis/tables/std_cell_contours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "analysis/tables/cell_box_tests.h"
#include "analysis/utils/tolerant_sort.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;

struct StdCellContour {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  double fill_ratio = 0.0;

  Rect box() const { return {left, top, right, bottom}; }
  float area() const { return (right - left) * (bottom - top); }
  void clear() { left = top = right = bottom = 0.0f; }
};

std::vector<StdCellContour> measured_contours(const cv::Mat& binary) {
  constexpr int kMinBoxArea = 50;  // boxes of this many pixels or fewer are noise
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(binary, contours, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
  std::vector<StdCellContour> result;
  for (const auto& contour : contours) {
    const cv::Rect box = cv::minAreaRect(contour).boundingRect();
    const int area = box.width * box.height;
    if (area <= kMinBoxArea) continue;
    result.push_back({static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.x + box.width),
                      static_cast<float>(box.y + box.height), cv::contourArea(contour) / std::max(1, area)});
  }
  return result;
}

// The box around the contours that `outer` encloses; all zero when it encloses none.
Rect enclosed_extent(const StdCellContour& outer, const std::vector<StdCellContour>& contours) {
  Rect extent;
  for (const StdCellContour& other : contours) {
    if (&other != &outer && other.area() < outer.area() && outer.box().contain_rect(other.box())) {
      extent.union_rect(other.box(), true);
    }
  }
  return extent;
}

// Drops slivers and the frame: a contour over 85% of the crop that reaches the crop's border, or
// the margin inside the border, whose enclosed contours fill it nearly all. A large cell that
// encloses nothing, or a smaller table inside it (the body of a drawing frame), stays a cell;
// dropped, the grid's columns would cut it into one cell per column.
void drop_slivers_and_frame(std::vector<StdCellContour>& contours, const cv::Size& size) {
  constexpr float kMinSide = 3.0f;
  constexpr float kMaxAreaShare = 0.85f;
  const double max_area = static_cast<double>(kMaxAreaShare * static_cast<float>(size.width) *
                                              static_cast<float>(size.height));
  const auto reaches_border = [&](const StdCellContour& c) {
    return c.left <= 0.0f || c.top <= 0.0f || c.right >= static_cast<float>(size.width) ||
           c.bottom >= static_cast<float>(size.height);
  };
  const auto is_margin = [&](const StdCellContour& c) {
    const Rect extent = enclosed_extent(c, contours);
    return extent.width() * extent.height() > kMaxAreaShare * c.area();
  };
  std::vector<StdCellContour> kept;
  for (const StdCellContour& c : contours) {
    const bool frame = static_cast<double>(c.area()) > max_area && (reaches_border(c) || is_margin(c));
    if (std::min(c.right - c.left, c.bottom - c.top) > kMinSide && !frame) kept.push_back(c);
  }
  contours = std::move(kept);
}

// Of two overlapping contours the much emptier one goes (text strokes, L-shaped fragments),
// else the smaller one.
void drop_nested(std::vector<StdCellContour>& contours) {
  constexpr double kFillRatioDifference = 0.15;
  std::stable_sort(contours.begin(), contours.end(),
                   [](const StdCellContour& a, const StdCellContour& b) { return a.area() > b.area(); });
  for (std::size_t i = 0; i < contours.size(); ++i) {
    for (std::size_t j = i + 1; j < contours.size() && contours[i].box().valid(); ++j) {
      StdCellContour& a = contours[i];
      StdCellContour& b = contours[j];
      if (!b.box().valid() || !overlapping_or_inside(a.box(), b.box())) continue;
      const double d = a.fill_ratio - b.fill_ratio;
      if (std::abs(d) > kFillRatioDifference) {
        (d < 0 ? a : b).clear();
      } else {
        (a.area() > b.area() ? b : a).clear();
      }
    }
  }
  std::erase_if(contours, [](const StdCellContour& c) { return !c.box().valid(); });
}

}  // namespace

std::vector<Rect> std_cell_boxes(const cv::Mat& binary) {
  std::vector<StdCellContour> contours = measured_contours(binary);
  drop_slivers_and_frame(contours, binary.size());
  drop_nested(contours);
  std::vector<Rect> boxes;
  boxes.reserve(contours.size());
  for (const StdCellContour& c : contours) boxes.push_back(c.box());
  morvent::utils::tolerant_sort(boxes.begin(), boxes.end(), cell_reading_less);
  return boxes;
}

}  // namespace veltable::detail
