#include "analysis/spans/rule_decorations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "pdf/paths/line_segment_queries.h"
#include "pdf/paths/path_groups.h"

namespace morvent::utils {
namespace {

using base::LineSegmentQueries;
using nimbel::common::LineSegmentType;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::Stroke;
using nimbel::common::TextLine;

// Share of the line height cut off above and below the middle band.
constexpr float kMiddleBandInset = 0.3f;
// Where the underline zone starts, as a share of the line height below the line top.
constexpr float kUnderlineZoneStart = 0.8f;
// A strike-through rule may be at most this share of the middle band's height thick.
constexpr float kStrikeThicknessShare = 0.8f;
// Rules and overlaps below this length (points) are short: a smaller share must lie on the line.
constexpr float kShortRule = 20.0f;
constexpr float kShortStrikeCoverage = 0.75f;
constexpr float kLongRuleCoverage = 0.95f;
// Share of a short rule that must lie on the line to underline it: the page pass is more lenient
// than the group pass.
constexpr float kShortUnderlineCoverageIsolated = 0.6f;
constexpr float kShortUnderlineCoverageGrouped = 0.75f;

bool is_horizontal_rule(const PathObject& path) {
  return path.shape_type == ShapeType::kLine &&
         LineSegmentQueries::get_line_segment_type(path) == LineSegmentType::kHorizontal;
}

// Enough of the rule lies within the line's horizontal extent.
bool covers_enough(const Rect& rule, const Rect& line, float short_coverage) {
  const float overlap = std::min(line.right, rule.right) - std::max(line.left, rule.left);
  const float width = rule.right - rule.left;
  const float share =
      width < kShortRule && overlap < kShortRule ? short_coverage : kLongRuleCoverage;
  return share * width <= overlap;
}

// The decoration the rule draws on the line, if any.
std::optional<ShapeType> decoration_kind(const PathObject& path, const Rect& line,
                                         float underline_extent, float short_underline_coverage) {
  const float h = line.height();
  const Rect band{line.left, line.top + kMiddleBandInset * h, line.right,
                  line.bottom - kMiddleBandInset * h};
  if (path.bbox.intersect(band, 0.0f)) {
    const bool thin = LineSegmentQueries::get_line_width_for_line_segment(path) <=
                      kStrikeThicknessShare * band.height();
    if (!thin || !covers_enough(path.bbox, line, kShortStrikeCoverage)) return std::nullopt;
    return ShapeType::kStrikeOut;
  }
  const Rect zone{line.left, line.top + kUnderlineZoneStart * h, line.right,
                  line.bottom + underline_extent};
  if (!path.bbox.intersect(zone, 0.0f) ||
      !covers_enough(path.bbox, line, short_underline_coverage)) {
    return std::nullopt;
  }
  return ShapeType::kUnderline;
}

// Appends a stroke for every line the rule decorates; true when there was one.
bool decorate_lines(const PathObject& path, const std::vector<TextLine>& lines,
                    float underline_extent, float short_underline_coverage,
                    std::vector<Stroke>& strokes) {
  bool used = false;
  for (const TextLine& line : lines) {
    const std::optional<ShapeType> kind =
        decoration_kind(path, line.rect, underline_extent, short_underline_coverage);
    if (!kind) continue;
    std::vector<Point> ends = LineSegmentQueries::get_endpoints_for_line_segment(path);
    if (ends.size() < 2) continue;
    if (ends[1].x < ends[0].x) std::swap(ends[0], ends[1]);
    strokes.push_back({{path.bbox.left, line.rect.top, path.bbox.right, line.rect.bottom},
                       *kind,
                       LineSegmentQueries::get_line_color_for_line_segment(path),
                       LineSegmentQueries::get_line_width_for_line_segment(path),
                       ends[0],
                       ends[1]});
    used = true;
  }
  return used;
}

// One flag per path: set when the path shares a drawing with another.
std::vector<bool> paths_in_drawings(const std::vector<PathObject>& paths) {
  std::vector<bool> grouped(paths.size(), false);
  const auto sets = base::PathGrouping::union_find_path_object_for_overlap(
      paths, RuleDecorations::kDrawingTolerance);
  for (const auto& [representative, members] : sets) {
    if (members.size() < 2) continue;
    for (const std::int32_t index : members) grouped[static_cast<std::size_t>(index)] = true;
  }
  return grouped;
}

}  // namespace

void RuleDecorations::match_path_stroke_new(const std::vector<TextLine>& lines,
                                            std::vector<Stroke>& strokes,
                                            std::vector<PathObject>& paths, float underline_extent,
                                            const PathConsumedSink& consumed) {
  const std::vector<bool> grouped = paths_in_drawings(paths);
  std::vector<bool> used(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (grouped[i] || !is_horizontal_rule(paths[i])) continue;
    used[i] =
        decorate_lines(paths[i], lines, underline_extent, kShortUnderlineCoverageIsolated, strokes);
  }
  remove_consumed_paths(paths, used, base::PathConsumptionReason::kTextDecoration, consumed);
}

void RuleDecorations::match_path_stroke(const std::vector<TextLine>& lines,
                                        std::vector<Stroke>& strokes,
                                        const std::vector<PathGroup>& path_groups,
                                        float underline_extent) {
  for (const PathGroup& group : path_groups) {
    for (const PathObject& path : group.paths) {
      if (is_horizontal_rule(path)) {
        decorate_lines(path, lines, underline_extent, kShortUnderlineCoverageGrouped, strokes);
      }
    }
  }
}

}  // namespace morvent::utils
