/*
 * Picks dots, rules and other paths out of a path list and puts such lists into positional or
 * layer order. The filters share one copying helper and differ in their predicate, which leans on
 * LineSegmentQueries for direction and thickness. A path can land in more than one filtered list,
 * or in none. The box sorts map coordinates to keys before comparing, because std::sort needs a
 * strict weak order and NaN compared with < does not give one.
 */
#include "pdf/paths/line_segment_lists.h"

#include <algorithm>
#include <tuple>

#include "pdf/paths/float_guards.h"
#include "pdf/paths/line_segment_queries.h"
#include "pdf/paths/path_classification.h"

namespace morvent::base {
namespace {

using nimbel::common::LineSegmentType;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;

template <typename Keep>
std::vector<PathObject> copies_where(const std::vector<PathObject>& paths, Keep keep) {
  std::vector<PathObject> result;
  for (const PathObject& path : paths) {
    if (keep(path)) result.push_back(path);
  }
  return result;
}

// The thickness test drops zero-width strokes and the -1 that marks an unreadable path; a NaN
// width fails it as well.
bool is_axis_rule(const PathObject& path, LineSegmentType axis, bool with_dotted) {
  const bool shape_taken = path.shape_type == ShapeType::kLine ||
                           (with_dotted && path.shape_type == ShapeType::kDottedLine);
  return shape_taken && LineSegmentQueries::get_line_segment_type(path) == axis &&
         LineSegmentQueries::get_line_width_for_line_segment(path) > 0.0f;
}

bool is_axis_parallel(const PathObject& path) {
  const LineSegmentType type = LineSegmentQueries::get_line_segment_type(path);
  return type == LineSegmentType::kHorizontal || type == LineSegmentType::kVertical;
}

// Sorts by two box coordinates; NaN sorts last and out-of-range truncations clamp, so the
// order stays a strict weak order whatever the document holds.
void sort_by_box(std::vector<PathObject>& paths, float nimbel::common::Rect::*first,
                 float nimbel::common::Rect::*second, bool exact) {
  if (exact) {
    std::sort(paths.begin(), paths.end(), [&](const PathObject& a, const PathObject& b) {
      return std::tuple(ordered_key(a.bbox.*first), ordered_key(a.bbox.*second)) <
             std::tuple(ordered_key(b.bbox.*first), ordered_key(b.bbox.*second));
    });
  } else {
    // Truncated keys make close coordinates tie, so the second coordinate decides. Sorting by top
    // then left, a path at top 10.2, left 50 has key (10, 50) and one at top 10.9, left 5 has key
    // (10, 5), so the second path comes first; the exact sort would put it last.
    std::sort(paths.begin(), paths.end(), [&](const PathObject& a, const PathObject& b) {
      return std::tuple(clamped_int32_key(a.bbox.*first), clamped_int32_key(a.bbox.*second)) <
             std::tuple(clamped_int32_key(b.bbox.*first), clamped_int32_key(b.bbox.*second));
    });
  }
}

}  // namespace

std::vector<PathObject> LineSegmentLists::get_line_segments(const std::vector<PathObject>& paths,
                                                            bool decompose,
                                                            bool axis_aligned_only) {
  const auto keep = [axis_aligned_only](const PathObject& path) {
    // Dots skip the axis test because their end points are opposite box corners: a dot with box
    // (0, 0)-(2, 2) has dx = dy = 2, reads as kOblique and would be lost.
    if (path.shape_type == ShapeType::kDot) return true;
    if (!is_line_like_shape(path.shape_type)) return false;
    return !axis_aligned_only || is_axis_parallel(path);
  };
  // Decomposition runs before the filter, so the predicate judges the paths that come out of it,
  // not the ones passed in.
  if (decompose) {
    return copies_where(PathClassification::decompose_for_base_path_objects(paths), keep);
  }
  return copies_where(paths, keep);
}

std::vector<PathObject> LineSegmentLists::get_horizontal_line_segments(
    const std::vector<PathObject>& paths, bool with_dotted) {
  return copies_where(paths, [with_dotted](const PathObject& path) {
    // Dots are taken whatever their size. The vertical filter leaves them out, so a caller that
    // runs both filters gets each dot once.
    return path.shape_type == ShapeType::kDot ||
           is_axis_rule(path, LineSegmentType::kHorizontal, with_dotted);
  });
}

std::vector<PathObject> LineSegmentLists::get_vertical_line_segments(
    const std::vector<PathObject>& paths, bool with_dotted) {
  return copies_where(paths, [with_dotted](const PathObject& path) {
    return is_axis_rule(path, LineSegmentType::kVertical, with_dotted);
  });
}

std::vector<PathObject> LineSegmentLists::get_path_without_line_segments(
    const std::vector<PathObject>& paths) {
  return copies_where(paths, [](const PathObject& path) {
    // This test comes before the is_advanced one, so an oblique advanced line is returned here and
    // by get_advanced_paths too. A kLine without a readable direction (kNotALine) is not
    // axis-parallel either and is kept.
    if (path.shape_type == ShapeType::kLine) return !is_axis_parallel(path);
    return !is_line_like_shape(path.shape_type) && !path.is_advanced;
  });
}

std::vector<PathObject> LineSegmentLists::get_advanced_paths(const std::vector<PathObject>& paths) {
  return copies_where(paths, [](const PathObject& path) { return path.is_advanced; });
}

void LineSegmentLists::sort_path_objects_for_h_default(std::vector<PathObject>& paths,
                                                       bool exact) {
  sort_by_box(paths, &nimbel::common::Rect::top, &nimbel::common::Rect::left, exact);
}

void LineSegmentLists::sort_path_objects_for_v_default(std::vector<PathObject>& paths,
                                                       bool exact) {
  sort_by_box(paths, &nimbel::common::Rect::left, &nimbel::common::Rect::top, exact);
}

void LineSegmentLists::sort_path_objects_for_ttb(std::vector<PathObject>& paths) {
  // There is no tie-break on left: paths with equal tops end up in an unspecified order.
  std::sort(paths.begin(), paths.end(), [](const PathObject& a, const PathObject& b) {
    return ordered_key(a.bbox.top) < ordered_key(b.bbox.top);
  });
}

void LineSegmentLists::sort_path_objects_for_ltr(std::vector<PathObject>& paths) {
  std::sort(paths.begin(), paths.end(), [](const PathObject& a, const PathObject& b) {
    return ordered_key(a.bbox.left) < ordered_key(b.bbox.left);
  });
}

void LineSegmentLists::sort_path_by_layer_index(std::vector<PathObject>& paths) {
  // Layer indexes are integers, so they need no key mapping to compare consistently.
  std::sort(paths.begin(), paths.end(), [](const PathObject& a, const PathObject& b) {
    return a.layer_index < b.layer_index;
  });
}

}  // namespace morvent::base
