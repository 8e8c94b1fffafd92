#include "analysis/layout/body_frame_tables.h"

#include <algorithm>
#include <cmath>

#include "pdf/paths/line_segment_lists.h"

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;

// Rules this close (points) stand at one place.
constexpr float kSamePlace = 2.0f;
// The stretches of the frame's text flow take this share of its height; a stretch between two
// horizontal rules counts when it holds this share at least.
constexpr float kBodyShare = 0.6f;
constexpr float kBodyStretchShare = 0.15f;

float middle_y(const PathObject& rule) { return (rule.bbox.top + rule.bbox.bottom) / 2.0f; }
float middle_x(const PathObject& rule) { return (rule.bbox.left + rule.bbox.right) / 2.0f; }

// One stretch between two neighbouring horizontal rules of the group.
struct Band {
  float top = 0.0f;
  float bottom = 0.0f;
  bool divided = false;  // a vertical rule other than the frame's sides crosses it

  float height() const { return bottom - top; }
};

std::vector<float> rule_heights(const std::vector<PathObject>& horizontals) {
  std::vector<float> ys;
  for (const PathObject& rule : horizontals) ys.push_back(middle_y(rule));
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end(), [](float a, float b) { return b - a < kSamePlace; }), ys.end());
  return ys;
}

std::vector<Band> bands_of(const std::vector<float>& ys, const std::vector<PathObject>& verticals, const Rect& box) {
  std::vector<Band> bands;
  for (std::size_t i = 1; i < ys.size(); ++i) {
    Band band{ys[i - 1], ys[i], false};
    const float middle = (band.top + band.bottom) / 2.0f;
    band.divided = std::any_of(verticals.begin(), verticals.end(), [&](const PathObject& rule) {
      const float x = middle_x(rule);
      const bool frame_side = std::fabs(x - box.left) < kSamePlace || std::fabs(x - box.right) < kSamePlace;
      return !frame_side && rule.bbox.top < middle && rule.bbox.bottom > middle;
    });
    bands.push_back(band);
  }
  return bands;
}

// A stretch of the text flow: tall and open from side to side.
bool is_body_stretch(const Band& band, const Rect& box) {
  return !band.divided && band.height() >= kBodyStretchShare * box.height();
}

// A row of a ruled grid: short and divided into cells.
bool is_grid_row(const Band& band, const Rect& box) {
  return band.divided && band.height() < kBodyStretchShare * box.height();
}

// One stretch without any rule across most of the height, or open stretches of text flow
// making up most of it.
bool is_frame(const std::vector<Band>& bands, const Rect& box) {
  float body = 0.0f;
  for (const Band& band : bands) {
    if (band.height() >= kBodyShare * box.height()) return true;
    if (is_body_stretch(band, box)) body += band.height();
  }
  return body >= kBodyShare * box.height();
}

// The table rows between `top` and `bottom`, as wide as the horizontal rules there.
Rect grid_box(const std::vector<PathObject>& horizontals, float top, float bottom) {
  Rect grid{0.0f, top, 0.0f, bottom};
  bool first = true;
  for (const PathObject& rule : horizontals) {
    const float y = middle_y(rule);
    if (y < top - kSamePlace || y > bottom + kSamePlace) continue;
    grid.left = first ? rule.bbox.left : std::min(grid.left, rule.bbox.left);
    grid.right = first ? rule.bbox.right : std::max(grid.right, rule.bbox.right);
    first = false;
  }
  return grid;
}

}  // namespace

std::vector<Rect> BodyFrameTables::tables_of(const nimbel::common::PathGroup& group, const Rect& box) {
  if (box.height() < kMinFrameHeight) return {box};
  const std::vector<PathObject> horizontals = base::LineSegmentLists::get_horizontal_line_segments(group.paths, true);
  const std::vector<PathObject> verticals = base::LineSegmentLists::get_vertical_line_segments(group.paths, true);
  const std::vector<Band> bands = bands_of(rule_heights(horizontals), verticals, box);
  if (!is_frame(bands, box)) return {box};
  std::vector<Rect> tables;
  for (std::size_t first = 0; first < bands.size();) {
    std::size_t end = first;
    while (end < bands.size() && is_grid_row(bands[end], box)) ++end;
    if (end == first) {
      ++first;
      continue;
    }
    const float top = bands[first].top;
    const float bottom = bands[end - 1].bottom;
    const bool inside = top - box.top >= kSamePlace && box.bottom - bottom >= kSamePlace;
    if (inside && end - first >= 2) tables.push_back(grid_box(horizontals, top, bottom));
    first = end;
  }
  return tables;
}

}  // namespace morvent::core
