#pragma once

// Boundary lists of the visual sheet layout: ascending page positions (x or y) that cut a page
// into sheet columns or rows; column k lies between list[k] and list[k + 1].

#include <optional>
#include <utility>
#include <vector>

#include "model/page_object.h"

namespace morvent::conversion::xlsx {

// One proposed boundary; clusters whose summed weight reaches a threshold become boundaries.
struct VisualBoundaryCandidate {
  float x = 0.0f;
  float weight = 0.0f;
};

// One table grid line being measured.
struct CoordinateAccumulator {
  double total = 0.0;
  int count = 0;
};

class VisualBoundaries {
 public:
  // Sorted, clamped to [lo, hi], starting at lo and ending at hi, neighbours more than 1 pt
  // apart (closer ones are replaced by their mean).
  static void normalize_boundaries(std::vector<float>& list, float lo, float hi);
  // Appends the value clamped to [lo, hi]; a non-finite value is ignored.
  static void add_boundary(std::vector<float>& list, float value, float lo, float hi);
  static void add_rect_boundaries(std::vector<float>& xs, std::vector<float>& ys,
                                  const nimbel::common::Rect& rect,
                                  const nimbel::common::Rect& range);
  // The table's column and row lines, measured from its rectangle and its cells; false when a
  // line stays undetermined.
  static bool collect_table_grid_coordinates(const nimbel::common::TableObject& table,
                                             std::vector<float>& xs, std::vector<float>& ys);
  // Means of the accumulators, gaps interpolated between known lines; empty when a line has no
  // known line on both sides.
  static std::vector<float> resolve_accumulated_coordinates(
      const std::vector<CoordinateAccumulator>& accumulators);
  // The table's grid lines, or its rectangle's edges when the grid cannot be measured.
  static void add_table_grid_boundaries(std::vector<float>& xs, std::vector<float>& ys,
                                        const nimbel::common::TableObject& table,
                                        const nimbel::common::Rect& range);
  // Normalises the list over [lo, hi], then adds each candidate cluster of enough weight that
  // lies farther than merge_tolerance from every normalised boundary; the list ends sorted.
  static void build_visual_boundaries(std::vector<float>& list,
                                      std::vector<VisualBoundaryCandidate> candidates, float lo,
                                      float hi, float merge_tolerance, float minimum_weight);
  static bool rect_overlaps_visual_table(const nimbel::common::Rect& rect,
                                         const std::vector<nimbel::common::PageObject*>& objects);
  // Smallest left edge of the text, table, list and contents objects right of the page's left.
  static std::optional<float> visual_page_content_left(
      const std::vector<nimbel::common::PageObject*>& objects, const nimbel::common::Rect& page);
  // First and last interval (column or row) that [low, high] occupies; a boundary within 1 pt
  // of an end counts as that end.
  static std::pair<int, int> boundary_span_for(const std::vector<float>& list, float low,
                                               float high);
  static std::pair<int, int> covering_boundary_span_for(const std::vector<float>& list, float low,
                                                        float high);
  // The interval holding the value, or starting at a boundary within 1 pt of it.
  static int containing_boundary_interval_for(const std::vector<float>& list, float value);
  // All four values finite, left < right and top < bottom.
  static bool is_finite_ordered(const nimbel::common::Rect& rect);
  // Wide, tall and large enough (12 % of the page width, 2.5 % of its height, 1 % of its
  // area) to bound sheet columns and rows even over a table.
  static bool is_large_visual_background(const nimbel::common::Rect& rect,
                                         const nimbel::common::Rect& page);
  // A background's edges bound columns and rows when it is large or lies over no table.
  static bool background_bounds_grid(const nimbel::common::Rect& rect,
                                     const std::vector<nimbel::common::PageObject*>& objects,
                                     const nimbel::common::Rect& page);
  // A boundary of the sorted list lies within `distance` of the value.
  static bool has_boundary_near(const std::vector<float>& sorted, float value, float distance);
};

}  // namespace morvent::conversion::xlsx
