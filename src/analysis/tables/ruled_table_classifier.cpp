/*
 * Decides whether a table crop is ruled (2) or borderless (3). Rules found in the image and line
 * paths of the page are brought into crop coordinates, and segments at nearly the same position
 * are joined. Long segments that cross often enough make a grid. A grid is required in any case;
 * the result is ruled only if the paths alone also form one or a large frame shows in the image.
 */
#include "analysis/tables/ruled_table_classifier.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <opencv2/imgproc.hpp>

#include "utils/gray_image.h"
#include "pdf/paths/line_segment_queries.h"

namespace morvent::utils {
namespace {

using nimbel::common::Line;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// Rule segments of one kind of evidence.
struct LineEvidence {
  std::vector<Line> horizontal_lines;
  std::vector<Line> vertical_lines;
  // The crossing counts stay 0 when there are too few rules for a grid.
  int intersections = 0;
  int required = 0;
  bool is_grid = false;
};

struct SegmentLists {
  std::vector<Line> horizontal;
  std::vector<Line> vertical;
};

// A crop smaller than this on either side is not examined.
constexpr int kMinCropSide = 8;
// Share of the crop the largest outer contour's box must cover to count as the table's frame.
constexpr double kFrameCoverage = 0.65;

bool frame_covers_crop(const cv::Mat& crop) {
  constexpr int kBlockSize = 15;
  constexpr double kAboveMean = -2.0;
  cv::Mat gray;
  if (!to_gray(crop, gray)) return false;
  cv::Mat binary;
  // The image is inverted, so dark rules become bright. The negative constant raises the
  // threshold: a pixel must exceed the mean of its 15 by 15 surroundings by more than 2, which
  // keeps flat areas black.
  cv::adaptiveThreshold(~gray, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, kBlockSize,
                        kAboveMean);
  // Closing bridges small breaks in the rules and the dilation thickens them, so a slightly broken
  // frame still comes out as one contour.
  cv::morphologyEx(binary, binary, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
  cv::dilate(binary, binary, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(binary, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  double largest = 0.0;
  for (const auto& contour : contours) {
    const cv::Rect box = cv::boundingRect(contour);
    // The bounding box is measured, not the inked area, so a thin frame counts with all the space
    // it encloses.
    largest = std::max(largest, static_cast<double>(box.width) * box.height);
  }
  return largest / (static_cast<double>(crop.cols) * crop.rows) >= kFrameCoverage;
}

// Adds a segment to a list of one direction: the first segment whose across position lies
// within 2 takes the new one's extent, else it is appended.
void add_merged(std::vector<Line>& list, const Line& segment, bool horizontal) {
  constexpr float kSameRuleDistance = 2.0f;
  const auto across = [horizontal](const Line& l) {
    return horizontal ? (l.y1 + l.y2) * 0.5f : (l.x1 + l.x2) * 0.5f;
  };
  for (Line& existing : list) {
    // Only the position across the rule is compared, not the gap along it: pieces from 0 to 20 and
    // from 80 to 100 at the same height become one rule from 0 to 100. The joined rule keeps the
    // position of the first piece.
    if (std::fabs(across(existing) - across(segment)) > kSameRuleDistance) continue;
    if (horizontal) {
      existing.x1 = std::min({existing.x1, existing.x2, segment.x1, segment.x2});
      existing.x2 = std::max({existing.x2, existing.x1, segment.x1, segment.x2});
    } else {
      existing.y1 = std::min({existing.y1, existing.y2, segment.y1, segment.y2});
      existing.y2 = std::max({existing.y2, existing.y1, segment.y1, segment.y2});
    }
    return;
  }
  list.push_back(segment);
}

// The path as a rule segment relative to the rectangle's corner, added to its list.
void add_path_segment(const PathObject& path, const Rect& rect, SegmentLists& lists) {
  constexpr float kEdgeSlack = 2.0f;
  const auto ends = base::LineSegmentQueries::get_endpoints_for_line_segment(path);
  if (ends.size() < 2) return;
  const float width = std::max(base::LineSegmentQueries::get_line_width_for_line_segment(path), 0.5f);
  // Thick lines may slant more: width 3 allows 6 between the ends, while a hairline is held to 1.
  const float tolerance = std::max(2.0f * width, 1.0f);
  // A segment short enough to pass both direction tests counts as horizontal. One that slants
  // beyond the tolerance both ways is dropped.
  if (std::fabs(ends[0].y - ends[1].y) <= tolerance) {
    const float y = (ends[0].y + ends[1].y) * 0.5f;
    if (y < rect.top - kEdgeSlack || y > rect.bottom + kEdgeSlack) return;
    // The segment is clipped to the rectangle, so only the part inside the table counts towards
    // its length.
    const float start = std::max(rect.left, std::min(ends[0].x, ends[1].x));
    const float end = std::min(rect.right, std::max(ends[0].x, ends[1].x));
    if (end <= start) return;
    add_merged(lists.horizontal, {start - rect.left, y - rect.top, end - rect.left, y - rect.top}, true);
  } else if (std::fabs(ends[0].x - ends[1].x) <= tolerance) {
    const float x = (ends[0].x + ends[1].x) * 0.5f;
    if (x < rect.left - kEdgeSlack || x > rect.right + kEdgeSlack) return;
    const float start = std::max(rect.top, std::min(ends[0].y, ends[1].y));
    const float end = std::min(rect.bottom, std::max(ends[0].y, ends[1].y));
    if (end <= start) return;
    add_merged(lists.vertical, {x - rect.left, start - rect.top, x - rect.left, end - rect.top}, false);
  }
}

SegmentLists path_segments(const std::vector<PathObject>* paths, const Rect& rect) {
  SegmentLists lists;
  // Without paths or a valid rectangle the lists stay empty, and the decision rests on the crop's
  // rules and the frame.
  if (paths == nullptr || !rect.valid()) return lists;
  for (const PathObject& path : *paths) {
    if (path.shape_type == ShapeType::kLine || path.shape_type == ShapeType::kDottedLine) {
      add_path_segment(path, rect, lists);
    }
  }
  return lists;
}

bool crosses(const Line& h, const Line& v) {
  constexpr float kCrossSlack = 3.0f;
  const float x = (v.x1 + v.x2) * 0.5f;
  const float y = (h.y1 + h.y2) * 0.5f;
  // The slack lets rules that stop up to 3 short of each other count as crossing, as at corners
  // that do not quite meet.
  return x >= std::min(h.x1, h.x2) - kCrossSlack && x <= std::max(h.x1, h.x2) + kCrossSlack &&
         y >= std::min(v.y1, v.y2) - kCrossSlack && y <= std::max(v.y1, v.y2) + kCrossSlack;
}

LineEvidence evidence_of(const SegmentLists& lists, const cv::Mat& crop) {
  constexpr float kMinRuleLength = 12.0f;
  constexpr float kMinRuleShare = 0.18f;
  constexpr int kMaxRequiredCrossings = 6;
  // The share decides for crops wider than about 67: at 400 a horizontal rule must be at least 72
  // long. Below that the fixed 12 holds, so that short strokes do not pass as rules.
  const float min_h = std::max(kMinRuleLength, kMinRuleShare * static_cast<float>(crop.cols));
  const float min_v = std::max(kMinRuleLength, kMinRuleShare * static_cast<float>(crop.rows));
  LineEvidence evidence;
  for (const Line& l : lists.horizontal) {
    if (std::fabs(l.x2 - l.x1) >= min_h) evidence.horizontal_lines.push_back(l);
  }
  for (const Line& l : lists.vertical) {
    if (std::fabs(l.y2 - l.y1) >= min_v) evidence.vertical_lines.push_back(l);
  }
  const std::size_t nh = evidence.horizontal_lines.size();
  const std::size_t nv = evidence.vertical_lines.size();
  // A plain frame of two rules each way is not a grid.
  if (nh < 2 || nv < 2 || (nh == 2 && nv == 2)) return evidence;
  for (const Line& h : evidence.horizontal_lines) {
    for (const Line& v : evidence.vertical_lines) evidence.intersections += crosses(h, v) ? 1 : 0;
  }
  // At least 2 by 3 rules get this far, so nh * nv is never below 6 and the cap makes 6 the number
  // needed. With 2 by 3 every pair must cross; with 4 by 4, 6 of 16 are enough.
  evidence.required = static_cast<int>(std::min<std::size_t>(kMaxRequiredCrossings, nh * nv));
  evidence.is_grid = evidence.intersections >= evidence.required;
  return evidence;
}

}  // namespace

int RuledTableClassifier::classify_table_type(const cv::Mat& crop, const Rect& rect,
                                              const std::vector<PathObject>* paths) {
  return classify_table_type(crop, find_crop_rules(crop), rect, paths);
}

// Takes the crop's rules ready-made, so a caller that already has them does not need to search the
// image again.
int RuledTableClassifier::classify_table_type(const cv::Mat& crop, const CropRules& crop_rules, const Rect& rect,
                                              const std::vector<PathObject>* paths) {
  constexpr int kRuled = 2;
  constexpr int kBorderless = 3;
  if (crop.empty() || crop.rows < kMinCropSide || crop.cols < kMinCropSide) return kBorderless;
  // The rules are copied because the path segments are merged into them below. No scaling takes
  // place, so one crop pixel must match one unit of the rectangle.
  SegmentLists merged{crop_rules.horizontal, crop_rules.vertical};
  const SegmentLists from_paths = path_segments(paths, rect);
  for (const Line& l : from_paths.horizontal) add_merged(merged.horizontal, l, true);
  for (const Line& l : from_paths.vertical) add_merged(merged.vertical, l, false);
  // Rules from both sources together must form a grid first; a large frame alone never makes a
  // table ruled.
  if (!evidence_of(merged, crop).is_grid) return kBorderless;
  // The frame is looked for only when the paths alone do not make a grid.
  return evidence_of(from_paths, crop).is_grid || frame_covers_crop(crop) ? kRuled : kBorderless;
}

}  // namespace morvent::utils
