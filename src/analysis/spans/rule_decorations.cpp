#include "analysis/spans/rule_decorations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "analysis/spans/shape_text_style.h"
#include "model/text_code_points.h"
#include "pdf/paths/line_segment_queries.h"
#include "pdf/paths/path_groups.h"

namespace morvent::utils {
namespace {

using base::LineSegmentQueries;
using nimbel::common::Char;
using nimbel::common::Fill;
using nimbel::common::LineSegmentType;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::Stroke;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Share of the line height cut off above and below the middle band.
constexpr float kMiddleBandInset = 0.3f;
// Where the underline zone starts, as a share of the line height below the line top.
constexpr float kUnderlineZoneStart = 0.8f;
// The descender band reaches the fonts' descent below the baseline, at most this share of the
// font size: a line without descenders ends at its baseline, yet its underline (the second rule
// of a double one above all) lies lower. A fraction bar lies deeper below its numerator.
constexpr float kMaxDescenderShare = 0.3f;
// A strike-through rule may be at most this share of the middle band's height thick.
constexpr float kStrikeThicknessShare = 0.8f;
// No decoration is thicker than this share of the font size.
constexpr float kMaxThicknessShare = 0.15f;
// How far past the line's glyphs a decoration may reach, as a share of the font size (side
// bearings and a trailing space).
constexpr float kEndToleranceShare = 0.5f;
// Rules and overlaps below this length (points) are short: a smaller share must lie on the line.
constexpr float kShortRule = 20.0f;
constexpr float kShortStrikeCoverage = 0.75f;
constexpr float kLongRuleCoverage = 0.95f;
// Share of a short rule that must lie on the line to underline it: the page pass is more lenient
// than the group pass.
constexpr float kShortUnderlineCoverageIsolated = 0.6f;
constexpr float kShortUnderlineCoverageGrouped = 0.75f;
// Ends of stacked rules closer than this (points) make one double rule.
constexpr float kStackedRuleTolerance = 1.0f;
// Rules whose middles lie this close (points) form one row.
constexpr float kSameRowTolerance = 0.5f;
// A highlight may leave this share of the line height uncovered at the top and at the bottom.
constexpr float kHighlightInset = 0.25f;
// A highlight is at most this many font sizes tall.
constexpr float kMaxHighlightHeight = 1.6f;
// A fill covering this share of a cell's area is the cell's shading.
constexpr float kCellShadingShare = 0.8f;
constexpr int kOpaque = 255;
// Colours whose channels differ by at most this many levels look the same.
constexpr int kSameColourLevels = 40;

// Where decorations of one text line may lie.
struct LineBands {
  Rect line;
  Rect middle;          // a rule through it strikes the text out
  Rect underline;       // a rule meeting it underlines the text
  float font_size = 0;  // of the line's largest span
};

float largest_font_size(const TextLine& line) {
  float size = 0.0f;
  for (const TextSpan& span : line.spans) size = std::max(size, span.style.font_size);
  return size;
}

// The foot of the line's descender band: its lowest baseline (glyph origins in the lower half
// of the line box) plus its fonts' deepest descent; none without either.
std::optional<float> descender_foot(const TextLine& line, float font_size) {
  const Rect& box = line.rect;
  const float lower_half = box.top + 0.5f * box.height();
  std::optional<float> baseline;
  float depth = 0.0f;
  for (const TextSpan& span : line.spans) {
    for (const Char& glyph : span.chars) {
      const float y = glyph.origin.y;
      if (y <= lower_half || y > box.bottom + box.height()) continue;
      baseline = std::max(baseline.value_or(y), y);
      depth = std::max(depth, -glyph.descent);
    }
  }
  if (!baseline || !(depth > 0.0f)) return std::nullopt;
  return *baseline + std::min(depth, kMaxDescenderShare * font_size);
}

LineBands bands_of(const TextLine& line, float underline_extent) {
  LineBands bands;
  const Rect& box = line.rect;
  const float h = box.height();
  bands.line = box;
  bands.font_size = largest_font_size(line);
  bands.middle = {box.left, box.top + kMiddleBandInset * h, box.right, box.bottom - kMiddleBandInset * h};
  float foot = box.bottom + underline_extent;
  if (const std::optional<float> descender = descender_foot(line, bands.font_size)) foot = std::max(foot, *descender);
  bands.underline = {box.left, box.top + kUnderlineZoneStart * h, box.right, foot};
  return bands;
}

// The decoration reaches no further past the line's glyphs than side bearings and a space.
bool within_line_ends(const Rect& decoration, const Rect& line, float font_size) {
  const float tolerance = kEndToleranceShare * font_size;
  return decoration.left >= line.left - tolerance && decoration.right <= line.right + tolerance;
}

bool is_horizontal_rule(const PathObject& path) {
  return path.shape_type == ShapeType::kLine &&
         LineSegmentQueries::get_line_segment_type(path) == LineSegmentType::kHorizontal;
}

bool same_extent(const Rect& a, const Rect& b) {
  return std::fabs(a.left - b.left) <= kStackedRuleTolerance && std::fabs(a.right - b.right) <= kStackedRuleTolerance;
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
std::optional<ShapeType> decoration_kind(const PathObject& path, const LineBands& bands,
                                         float short_underline_coverage) {
  // The box tests come first: they are cheaper than reading the rule's width.
  if (!within_line_ends(path.bbox, bands.line, bands.font_size)) return std::nullopt;
  const bool strikes = path.bbox.intersect(bands.middle, 0.0f);
  if (!strikes && !path.bbox.intersect(bands.underline, 0.0f)) return std::nullopt;
  const float thickness = LineSegmentQueries::get_line_width_for_line_segment(path);
  if (thickness > kMaxThicknessShare * bands.font_size) return std::nullopt;
  if (strikes) {
    const bool thin = thickness <= kStrikeThicknessShare * bands.middle.height();
    if (!thin || !covers_enough(path.bbox, bands.line, kShortStrikeCoverage)) return std::nullopt;
    return ShapeType::kStrikeOut;
  }
  if (!covers_enough(path.bbox, bands.line, short_underline_coverage)) return std::nullopt;
  return ShapeType::kUnderline;
}

// The second rule of a double decoration doubles the stroke its twin made on the same line;
// true when it did.
bool doubles_earlier_stroke(const Stroke& stroke, std::vector<Stroke>& strokes, std::size_t first_new) {
  for (std::size_t i = first_new; i < strokes.size(); ++i) {
    Stroke& twin = strokes[i];
    const bool same_line = twin.rect.top == stroke.rect.top && twin.rect.bottom == stroke.rect.bottom;
    if (twin.doubled || twin.type != stroke.type || !same_line || !same_extent(twin.rect, stroke.rect) ||
        twin.start.y == stroke.start.y) {
      continue;
    }
    twin.doubled = true;
    twin.rect.left = std::min(twin.rect.left, stroke.rect.left);
    twin.rect.right = std::max(twin.rect.right, stroke.rect.right);
    return true;
  }
  return false;
}

// Appends a stroke for every line the rule decorates (or doubles the stroke of its twin rule
// since `first_new`); true when there was one.
bool decorate_lines(const PathObject& path, const std::vector<TextLine>& lines,
                    const std::vector<LineBands>& bands, float short_underline_coverage,
                    std::vector<Stroke>& strokes, std::size_t first_new) {
  bool used = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::optional<ShapeType> kind = decoration_kind(path, bands[k], short_underline_coverage);
    if (!kind) continue;
    std::vector<Point> ends = LineSegmentQueries::get_endpoints_for_line_segment(path);
    if (ends.size() < 2) continue;
    if (ends[1].x < ends[0].x) std::swap(ends[0], ends[1]);
    const Rect& line = lines[k].rect;
    const Stroke stroke{{path.bbox.left, line.top, path.bbox.right, line.bottom},
                        *kind,
                        LineSegmentQueries::get_line_color_for_line_segment(path),
                        LineSegmentQueries::get_line_width_for_line_segment(path),
                        ends[0],
                        ends[1]};
    if (!doubles_earlier_stroke(stroke, strokes, first_new)) strokes.push_back(stroke);
    used = true;
  }
  return used;
}

std::vector<LineBands> bands_of_lines(const std::vector<TextLine>& lines, float underline_extent) {
  std::vector<LineBands> bands;
  bands.reserve(lines.size());
  for (const TextLine& line : lines) bands.push_back(bands_of(line, underline_extent));
  return bands;
}

float middle_y(const PathObject& path) { return 0.5f * (path.bbox.top + path.bbox.bottom); }

// Horizontal rules that touch only each other, in one or two rows, are decorations: the
// underlines of neighbouring runs meet end to end, and a double rule is two rows.
bool is_decoration_rule_group(const std::vector<PathObject>& paths, const std::vector<std::int32_t>& members) {
  std::vector<float> rows;
  for (const std::int32_t index : members) {
    const PathObject& path = paths[static_cast<std::size_t>(index)];
    if (!is_horizontal_rule(path)) return false;
    const float y = middle_y(path);
    const bool known =
        std::any_of(rows.begin(), rows.end(), [y](float row) { return std::fabs(row - y) <= kSameRowTolerance; });
    if (!known) rows.push_back(y);
  }
  return rows.size() <= 2;
}

// One flag per path: set when the path shares a drawing with another.
std::vector<bool> paths_in_drawings(const std::vector<PathObject>& paths) {
  std::vector<bool> grouped(paths.size(), false);
  const auto sets = base::PathGrouping::union_find_path_object_for_overlap(
      paths, RuleDecorations::kDrawingTolerance);
  for (const auto& [representative, members] : sets) {
    if (members.size() < 2 || is_decoration_rule_group(paths, members)) continue;
    for (const std::int32_t index : members) grouped[static_cast<std::size_t>(index)] = true;
  }
  return grouped;
}

// A filled rectangle without a border of another colour, painted plainly.
bool is_plain_filled_rectangle(const PathObject& path) {
  return path.shape_type == ShapeType::kRectangle && path.has_fill && !path.is_advanced &&
         path.clip_state != nimbel::common::PathClipState::kClippedAway &&
         (!path.has_stroke || path.stroke_color == path.fill_color);
}

bool covers_cell(const Rect& fill, const Rect& cell) {
  const Rect common = fill.get_intersect_rect(cell);
  return common.width() * common.height() >= kCellShadingShare * cell.width() * cell.height();
}

// An opaque fill painted after a glyph hides it rather than highlights it.
bool painted_over(const PathObject& fill, const Char& glyph) {
  return fill.fill_color.a >= kOpaque && fill.has_source_paint_order && glyph.source_order >= 0 &&
         fill.source_paint_order_first > static_cast<std::uint32_t>(glyph.source_order);
}

// Text in about the fill's own colour would vanish on it: the fill paints the letters (through
// a text clip) or hides them, it does not highlight them.
bool same_colour_as_text(const nimbel::common::Color& fill, const nimbel::common::Color& text) {
  return std::abs(fill.r - text.r) <= kSameColourLevels && std::abs(fill.g - text.g) <= kSameColourLevels &&
         std::abs(fill.b - text.b) <= kSameColourLevels;
}

// The fill lies behind at least one visible glyph of the line and over none, and the glyphs it
// lies behind stay visible on it.
bool lies_behind_glyphs(const PathObject& fill, const TextLine& line) {
  bool behind = false;
  for (const TextSpan& span : line.spans) {
    const bool vanishes = same_colour_as_text(fill.fill_color, span.style.color);
    for (const Char& glyph : span.chars) {
      const float centre = 0.5f * (glyph.box.left + glyph.box.right);
      if (!glyph.box.valid() || is_blank_code_point(glyph.code_point, BlankSet::kWordSpaces) ||
          centre < fill.bbox.left || centre > fill.bbox.right) {
        continue;
      }
      if (vanishes || painted_over(fill, glyph)) return false;
      behind = true;
    }
  }
  return behind;
}

// The fill highlights glyphs of the line: about as tall as the line, no wider than its glyphs.
bool highlights_line(const PathObject& fill, const TextLine& line) {
  const Rect& box = fill.bbox;
  const Rect& text = line.rect;
  const float font_size = largest_font_size(line);
  const float inset = kHighlightInset * text.height();
  const bool covers_height = box.top <= text.top + inset && box.bottom >= text.bottom - inset &&
                             box.height() <= kMaxHighlightHeight * font_size;
  const float overlap = std::min(box.right, text.right) - std::max(box.left, text.left);
  return covers_height && within_line_ends(box, text, font_size) && overlap > ShapeTextStyle::kMinShapeOverlap &&
         lies_behind_glyphs(fill, line);
}

// Appends a highlight for every line the fill lies behind; true when there was one.
bool highlight_lines(const PathObject& fill, const std::vector<TextLine>& lines, std::vector<Fill>& fills) {
  bool used = false;
  for (const TextLine& text : lines) {
    if (!highlights_line(fill, text)) continue;
    const Rect& line = text.rect;
    fills.push_back({{fill.bbox.left, line.top, fill.bbox.right, line.bottom}, ShapeType::kHighlight,
                     fill.fill_color});
    used = true;
  }
  return used;
}

}  // namespace

void RuleDecorations::match_path_stroke_new(const std::vector<TextLine>& lines,
                                            std::vector<Stroke>& strokes,
                                            std::vector<PathObject>& paths, float underline_extent,
                                            const PathConsumedSink& consumed) {
  if (lines.empty() || paths.empty()) return;
  const std::vector<LineBands> bands = bands_of_lines(lines, underline_extent);
  // The drawing test compares every pair of paths: it is only needed when a rule meets a line.
  // The direction of a path is read last: finding its ends costs more than the band tests.
  const auto may_decorate = [&](const PathObject& path) {
    return path.shape_type == ShapeType::kLine &&
           std::any_of(bands.begin(), bands.end(),
                       [&](const LineBands& line) {
                         return decoration_kind(path, line, kShortUnderlineCoverageIsolated).has_value();
                       }) &&
           is_horizontal_rule(path);
  };
  if (std::none_of(paths.begin(), paths.end(), may_decorate)) return;
  const std::vector<bool> grouped = paths_in_drawings(paths);
  const std::size_t first_new = strokes.size();
  std::vector<bool> used(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (grouped[i] || !is_horizontal_rule(paths[i])) continue;
    used[i] = decorate_lines(paths[i], lines, bands, kShortUnderlineCoverageIsolated, strokes, first_new);
  }
  remove_consumed_paths(paths, used, base::PathConsumptionReason::kTextDecoration, consumed);
}

void RuleDecorations::match_path_stroke(const std::vector<TextLine>& lines,
                                        std::vector<Stroke>& strokes,
                                        const std::vector<PathGroup>& path_groups,
                                        float underline_extent) {
  const std::vector<LineBands> bands = bands_of_lines(lines, underline_extent);
  const std::size_t first_new = strokes.size();
  for (const PathGroup& group : path_groups) {
    for (const PathObject& path : group.paths) {
      if (is_horizontal_rule(path)) {
        decorate_lines(path, lines, bands, kShortUnderlineCoverageGrouped, strokes, first_new);
      }
    }
  }
}

void RuleDecorations::match_path_fill(const std::vector<TextLine>& lines, std::vector<Fill>& fills,
                                      std::vector<PathObject>& paths, const Rect* cell,
                                      const PathConsumedSink& consumed) {
  if (lines.empty() || paths.empty()) return;
  Rect reach;
  for (const TextLine& line : lines) reach.union_rect(line.rect, false);
  std::vector<bool> used(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const PathObject& path = paths[i];
    if (!is_plain_filled_rectangle(path) || !path.bbox.intersect(reach, 0.0f)) continue;
    if (cell != nullptr && covers_cell(path.bbox, *cell)) continue;
    used[i] = highlight_lines(path, lines, fills);
  }
  remove_consumed_paths(paths, used, base::PathConsumptionReason::kTextDecoration, consumed);
}

}  // namespace morvent::utils
