/*
 * Checks that the table cells fill a drawn frame exactly, then moves their outermost edges to 0
 * and to the rounded target size. The frame's thickness is read from the mask, the union of the
 * cells is compared with the area inside it, and the four sides of that union must be covered
 * without gaps. All of these tests come before the first write, so a failed one leaves the cells
 * as they were.
 */
#include "analysis/tables/std_frame_normalize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <opencv2/core.hpp>

#include "model/vel_logger.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;
using Interval = std::pair<float, float>;

// Edges within this many pixels count as the same edge.
constexpr float kEdgeSlack = 1.0f;

// Frame thickness in pixels on the four sides.
struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Non-zero pixels from one end of a row or column up to the first zero; all when none is zero.
int run_from(const cv::Mat& line, bool from_start) {
  // total() is the length for a single row and a single column alike, so one loop serves both.
  const int n = static_cast<int>(line.total());
  for (int k = 0; k < n; ++k) {
    if (line.at<uchar>(from_start ? k : n - 1 - k) == 0) return k;
  }
  return n;
}

// Samples only the middle row and the middle column. If such a line has no zero pixel, both of its
// insets are its whole length.
Insets measured_insets(const cv::Mat& mask) {
  const cv::Mat row = mask.row(mask.rows / 2).clone();
  const cv::Mat col = mask.col(mask.cols / 2).clone();
  return {run_from(row, true), run_from(col, true), run_from(row, false), run_from(col, false)};
}

// Opposite sides may differ by one pixel: with thickness 3, insets 2 and 3 pass, 1 and 3 do not. A
// side with no frame pixel at its end has inset 0 and fails.
bool insets_fit(const Insets& in, int thickness) {
  for (const int inset : {in.left, in.top, in.right, in.bottom}) {
    if (inset < 1 || inset > thickness) return false;
  }
  return std::abs(in.left - in.right) <= 1 && std::abs(in.top - in.bottom) <= 1;
}

// Needs at least one box, because front() is read first; the caller turns an empty list away.
Rect union_of(const std::vector<Rect>& boxes) {
  Rect u = boxes.front();
  for (const Rect& b : boxes) {
    u = {std::min(u.left, b.left), std::min(u.top, b.top), std::max(u.right, b.right), std::max(u.bottom, b.bottom)};
  }
  return u;
}

bool near(float a, float b) { return std::fabs(a - b) <= kEdgeSlack; }

// The left inset is the index of the first zero pixel, and cols minus the right inset is one past
// the last. With 100 columns and insets 2 and 3 the inside runs from 2 to 97, so the union may
// start at 1 to 3 and end at 96 to 98.
bool union_meets_frame(const Rect& u, const Insets& in, const cv::Mat& mask) {
  return near(u.left, static_cast<float>(in.left)) && near(u.top, static_cast<float>(in.top)) &&
         near(u.right, static_cast<float>(mask.cols - in.right)) &&
         near(u.bottom, static_cast<float>(mask.rows - in.bottom));
}

// Sweeps the intervals in order of their start and keeps the furthest end reached. For a side from
// 2 to 50, the pieces 2..20 and 21..50 pass, while 2..20 and 22..50 leave a gap over the slack.
bool edge_intervals_are_continuous(std::vector<Interval> intervals, float low, float high) {
  if (intervals.empty() || low >= high) return false;
  std::sort(intervals.begin(), intervals.end());
  if (intervals.front().first > low + kEdgeSlack) return false;
  float reach = intervals.front().second;
  for (const Interval& interval : intervals) {
    if (interval.first > reach + kEdgeSlack) return false;
    // A short interval may lie inside an earlier long one, so the reach must not fall back to its
    // end.
    reach = std::max(reach, interval.second);
  }
  return reach >= high - kEdgeSlack;
}

// Whether the cells touching each side of the union cover that side without gaps.
bool outer_edges_closed(const std::vector<Rect>& boxes, const Rect& u) {
  std::vector<Interval> left, right, top, bottom;
  for (const Rect& b : boxes) {
    if (near(b.left, u.left)) left.emplace_back(b.top, b.bottom);
    if (near(b.right, u.right)) right.emplace_back(b.top, b.bottom);
    if (near(b.top, u.top)) top.emplace_back(b.left, b.right);
    if (near(b.bottom, u.bottom)) bottom.emplace_back(b.left, b.right);
  }
  return edge_intervals_are_continuous(left, u.top, u.bottom) &&
         edge_intervals_are_continuous(right, u.top, u.bottom) &&
         edge_intervals_are_continuous(top, u.left, u.right) &&
         edge_intervals_are_continuous(bottom, u.left, u.right);
}

}  // namespace

bool normalize_standard_cell_contours_for_frame(const cv::Mat& frame_mask, int frame_thickness,
                                                float target_width, float target_height,
                                                std::vector<Rect>& cell_rects) {
  // run_from reads the mask as single bytes, hence the type test.
  if (frame_mask.empty() || frame_mask.type() != CV_8UC1 || frame_mask.cols < 3 || frame_mask.rows < 3 ||
      frame_thickness <= 0 || !std::isfinite(target_width) || !std::isfinite(target_height) ||
      target_width <= 0.0f || target_height <= 0.0f || cell_rects.empty()) {
    return false;
  }
  const Insets insets = measured_insets(frame_mask);
  if (!insets_fit(insets, frame_thickness)) return false;
  const Rect u = union_of(cell_rects);
  if (!union_meets_frame(u, insets, frame_mask)) return false;
  if (!std::all_of(cell_rects.begin(), cell_rects.end(), [](const Rect& b) { return b.valid(); })) return false;
  if (!outer_edges_closed(cell_rects, u)) return false;
  const float width = std::round(target_width);
  const float height = std::round(target_height);
  // A target of 0.4 is above zero yet rounds to 0, which would leave the table without a size.
  if (width < 1.0f || height < 1.0f) return false;
  // Edges are compared with u, a copy taken before the loop, so moved edges do not disturb later
  // tests. Inner edges keep their values.
  for (Rect& b : cell_rects) {
    if (near(b.left, u.left)) b.left = 0.0f;
    if (near(b.top, u.top)) b.top = 0.0f;
    if (near(b.right, u.right)) b.right = width;
    if (near(b.bottom, u.bottom)) b.bottom = height;
  }
  morvent::log_format(morvent::kLogDebug,
                      "Standard table contour frame normalized: image={}x{}, inner=({}, {}, {}, {}), target={}x{}, "
                      "cells={}",
                      frame_mask.cols, frame_mask.rows, insets.left, insets.top, frame_mask.cols - insets.right,
                      frame_mask.rows - insets.bottom, width, height, cell_rects.size());
  return true;
}

}  // namespace veltable::detail
