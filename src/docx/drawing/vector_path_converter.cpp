/*
 * Turns one path object into a vector shape with paint and bounds, or gives the reason it must
 * fall back. Conversion rejects bad input, clips that matter and unsupported paint first, then
 * studies the subpaths to settle the fill rule. The commands come either from a boolean result
 * that resolves the fill or from the path itself, and their box grown by the stroke becomes the
 * frame. Helpers share one result object: each failing step writes its reason there, and the
 * caller returns it at once.
 */
#include "docx/drawing/vector_path_converter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "docx/drawing/path_contour_analysis.h"
#include "docx/drawing/vector_path_fill_boolean.h"
#include "docx/evidence/path_visual_bounds.h"

namespace morvent::conversion::common {

namespace {

using nimbel::common::AdvancedPathReason;
using nimbel::common::ClipPath;
using nimbel::common::PathClipState;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// One tolerance serves three tests: overlap of clip boxes, painted bounds against the clip, and
// clip points against the corners of their box.
constexpr float kClipTolerance = 1.0f;
constexpr std::uint64_t kMaxAnalysedSubpaths = 64;
constexpr float kThinOutlineWidth = 1.0f;
constexpr float kThinOutlineRatio = 80.0f;
constexpr std::int32_t kOpaque = 255;

// Indexed by the numeric value of PathFallbackReason, so the entries must stay in the order of
// that enum.
constexpr const char* kReasonTexts[] = {
    "none",          "empty-group",         "empty-commands",        "too-many-paths",
    "too-many-segments", "too-many-page-shapes", "too-many-child-shapes", "complex-clip",
    "nested-clip",   "soft-mask",           "blend-mode",            "pattern-fill",
    "gradient-unsupported", "even-odd-uncertain", "self-intersecting-fill", "compound-hole-uncertain",
    "glyph-outline-suspected", "coordinate-overflow", "unsupported-paint", "unsupported-transform",
    "advanced-path", "unsupported-command", "invalid-geometry"};

// Returns the same result so that a caller can set and return in one statement. An empty detail is
// replaced by the reason's text, and anything already written to the shape or diagnostics stays.
VectorPathConvertResult& set_convert_fallback(VectorPathConvertResult& result, PathFallbackReason reason,
                                              const std::string& detail = {}) {
  result.reason = reason;
  result.detail = detail.empty() ? path_fallback_reason_text(reason) : detail;
  result.converted = false;
  return result;
}

bool point_is_safe(const Point& point) { return path_coordinate_is_safe(point.x) && path_coordinate_is_safe(point.y); }

bool commands_are_safe(const std::vector<PathCommand>& commands) {
  return std::all_of(commands.begin(), commands.end(), [](const PathCommand& command) {
    return std::all_of(command.points.begin(), command.points.end(), point_is_safe);
  });
}

bool rect_coordinates_are_safe(const Rect& rect) {
  return path_coordinate_is_safe(rect.left) && path_coordinate_is_safe(rect.top) &&
         path_coordinate_is_safe(rect.right) && path_coordinate_is_safe(rect.bottom);
}

bool length_is_safe(float value) { return path_coordinate_is_safe(value) && value >= 0.0f; }

bool vector_command_coordinates_are_safe(const std::vector<VectorPathCommand>& commands) {
  return std::all_of(commands.begin(), commands.end(), [](const VectorPathCommand& command) {
    return std::all_of(command.points.begin(), command.points.end(), point_is_safe);
  });
}

bool inputs_are_safe(const PathObject& path) {
  if (!rect_coordinates_are_safe(path.bbox) || !commands_are_safe(path.commands)) return false;
  if (!std::all_of(path.clip_paths.begin(), path.clip_paths.end(),
                   [](const ClipPath& clip) { return commands_are_safe(clip.commands); })) {
    return false;
  }
  // Width, dash and miter values are checked only for a stroked path, so a bad one does not reject
  // a path that is merely filled.
  if (!path.has_stroke) return true;
  return length_is_safe(path.stroke_width) && path_coordinate_is_safe(path.dash_phase) &&
         path_coordinate_is_safe(path.miter_limit) &&
         std::all_of(path.dash_array.begin(), path.dash_array.end(), length_is_safe);
}

// An unknown type would yield 1 here, so callers test known_kind first.
std::size_t expected_points(ShapeType type) { return type == ShapeType::kCurveTo ? 3 : type == ShapeType::kClose ? 0 : 1; }

// Relies on kMoveTo being the lowest and kClose the highest value of the enum, with the path
// commands between them.
bool known_kind(ShapeType type) { return type >= ShapeType::kMoveTo && type <= ShapeType::kClose; }

// The box of every point; none when there is no point.
std::optional<Rect> point_box(const std::vector<PathCommand>& commands) {
  // Curve control points are included. A Bezier curve stays within the hull of its points, so the
  // box covers the curve but may be larger than what is drawn.
  std::optional<Rect> box;
  for (const PathCommand& command : commands) {
    for (const Point& p : command.points) {
      // The first point seeds the box, so the origin is not drawn into it.
      if (!box) box = Rect{p.x, p.y, p.x, p.y};
      box = Rect{std::min(box->left, p.x), std::min(box->top, p.y), std::max(box->right, p.x),
                 std::max(box->bottom, p.y)};
    }
  }
  return box;
}

bool positive_area(const Rect& rect) { return rect.right > rect.left && rect.bottom > rect.top; }

Rect grown(const Rect& rect, double by) {
  const auto d = static_cast<float>(by);
  return {rect.left - d, rect.top - d, rect.right + d, rect.bottom + d};
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Step 14's outset: every join but round and bevel counts as a miter.
double stroke_outset(const PathObject& path) {
  return path_stroke_outset(path.stroke_width, path.line_cap, path.line_join != 1 && path.line_join != 2,
                            path_has_line_join(path.commands), path.miter_limit);
}

// Gives no bounds for malformed commands, for a path without points or for one without area. An
// unstroked line from (0, 10) to (50, 10) has height 0 and yields none; only the stroke outset can
// give it height.
std::optional<Rect> path_painted_bounds_for_rect_clip_noop(const PathObject& path) {
  for (const PathCommand& command : path.commands) {
    if (!known_kind(command.type) || command.points.size() != expected_points(command.type)) return std::nullopt;
  }
  std::optional<Rect> box = point_box(path.commands);
  if (!box) return std::nullopt;
  if (path.has_stroke) *box = grown(*box, stroke_outset(path));
  if (!positive_area(*box)) return std::nullopt;
  return box;
}

// The intersection of the clip boxes in order; none when one has no area or two miss each other.
std::optional<Rect> intersect_clip_boxes(const std::vector<Rect>& boxes) {
  // Stays empty when there are no boxes, so a missing clip also yields none.
  std::optional<Rect> running;
  for (const Rect& box : boxes) {
    if (!positive_area(box)) return std::nullopt;
    if (!running) {
      running = box;
      continue;
    }
    if (!running->intersect(box, kClipTolerance)) return std::nullopt;
    const Rect common{std::max(running->left, box.left), std::max(running->top, box.top),
                      std::min(running->right, box.right), std::min(running->bottom, box.bottom)};
    // The tolerant test above is not enough on its own: the shared box must have a real area.
    // Spans of 0 to 10 and 5 to 20 leave 5 to 10.
    if (!positive_area(common)) return std::nullopt;
    running = common;
  }
  return running;
}

bool painted_bounds_within(const PathObject& path, const std::vector<Rect>& boxes) {
  const std::optional<Rect> clip = intersect_clip_boxes(boxes);
  if (!clip) return false;
  const std::optional<Rect> painted = path_painted_bounds_for_rect_clip_noop(path);
  // The clip is grown by the tolerance, so a clip ending at 100 still admits paint that ends at
  // 101. Inside that margin the clip removes nothing that counts, and the path can be written
  // without it.
  return painted && inside(*painted, grown(*clip, kClipTolerance));
}

// Judges each clip by its point box alone, whatever its outline. The rectangle test below asks for
// more, which is why the two are enabled by separate arguments of convert. A clip without points
// fails the whole test.
bool applied_clip_is_noop(const PathObject& path) {
  std::vector<Rect> boxes;
  for (const ClipPath& clip : path.clip_paths) {
    const std::optional<Rect> box = point_box(clip.commands);
    if (!box) return false;
    boxes.push_back(*box);
  }
  return painted_bounds_within(path, boxes);
}

bool near(const Point& p, float x, float y) {
  return std::fabs(p.x - x) <= kClipTolerance && std::fabs(p.y - y) <= kClipTolerance;
}

// The box of an axis-aligned rectangle clip: one move-to, three or more line-tos, a close, and
// a point near each corner of the box.
std::optional<Rect> rectangle_clip_box(const ClipPath& clip) {
  int moves = 0;
  int lines = 0;
  int closes = 0;
  std::vector<Point> points;
  for (const PathCommand& command : clip.commands) {
    if (command.type == ShapeType::kClose) {
      if (!command.points.empty()) return std::nullopt;
      ++closes;
      continue;
    }
    if ((command.type != ShapeType::kMoveTo && command.type != ShapeType::kLineTo) || command.points.size() != 1) {
      return std::nullopt;
    }
    ++(command.type == ShapeType::kMoveTo ? moves : lines);
    points.push_back(command.points[0]);
  }
  if (moves != 1 || lines < 3 || closes < 1 || points.size() < 4) return std::nullopt;
  const std::optional<Rect> box = point_box(clip.commands);
  // The counts above guarantee points, so the box exists. Each corner needs some point within the
  // tolerance on both axes, and the points may start at any corner and run either way round.
  for (const auto& [x, y] : {std::pair{box->left, box->top}, std::pair{box->right, box->top},
                             std::pair{box->right, box->bottom}, std::pair{box->left, box->bottom}}) {
    if (std::none_of(points.begin(), points.end(), [x, y](const Point& p) { return near(p, x, y); })) {
      return std::nullopt;
    }
  }
  return box;
}

bool rect_clip_is_noop(const PathObject& path) {
  std::vector<Rect> boxes;
  for (const ClipPath& clip : path.clip_paths) {
    const std::optional<Rect> box = rectangle_clip_box(clip);
    if (!box) return false;
    boxes.push_back(*box);
  }
  return painted_bounds_within(path, boxes);
}

// Reasons without a fallback of their own share the general advanced-path one.
PathFallbackReason advanced_fallback(AdvancedPathReason reason) {
  switch (reason) {
    case AdvancedPathReason::kTilingOrUnresolvedPattern:
      return PathFallbackReason::kPatternFill;
    case AdvancedPathReason::kShadingPattern:
      return PathFallbackReason::kGradientUnsupported;
    case AdvancedPathReason::kSoftMask:
      return PathFallbackReason::kSoftMask;
    case AdvancedPathReason::kBlendMode:
      return PathFallbackReason::kBlendMode;
    default:
      return PathFallbackReason::kAdvancedPath;
  }
}

// Values outside 0 to 255 are taken as opaque: -1 and 300 both become 255, while 128 is kept and
// gives an opacity of about 0.5.
std::int32_t alpha_of(std::int32_t alpha) { return alpha < 0 || alpha > kOpaque ? kOpaque : alpha; }

double opacity(std::int32_t alpha) { return std::min(1.0, alpha_of(alpha) / 255.0); }

// Accepts an opaque non-zero fill without a stroke when overlap is the only finding. At least one
// pair must overlap, none may contain or equal another, and the analysis must have found one
// contour per move-to. Three contours with one overlapping pair pass; a fill alpha of 254 does
// not.
bool can_split_opaque_overlapping_nonzero_subpath_fill(const PathObject& path, std::uint64_t subpaths,
                                                       const VectorPathFillRuleDiagnostics& d) {
  return path.has_fill && !path.has_stroke && !path.even_odd_fill && subpaths <= kMaxAnalysedSubpaths &&
         alpha_of(path.fill_color.a) >= kOpaque && d.blocker == "overlapping-contours" &&
         d.contour_count == subpaths && d.overlap_pairs >= 1 && d.containment_pairs == 0 && d.identical_pairs == 0;
}

// Accepts an open fill outline that is little more than a line. Thickness 0.5 needs a length of at
// least 40, and thickness 1, the upper limit, needs 80. There is no stroke here, so the bounds are
// the plain point box.
bool can_admit_thin_open_fill_outline_as_nonzero(const PathObject& path, std::uint64_t subpaths,
                                                 const VectorPathFillRuleDiagnostics& d) {
  if (!path.has_fill || path.has_stroke || path.even_odd_fill || subpaths > kMaxAnalysedSubpaths ||
      d.blocker != "open-or-invalid-contour") {
    return false;
  }
  const std::optional<Rect> painted = path_painted_bounds_for_rect_clip_noop(path);
  if (!painted) return false;
  const float w = painted->width();
  const float h = painted->height();
  const float thin = std::min(w, h);
  return w > 0.0f && h > 0.0f && thin <= kThinOutlineWidth && std::max(w, h) >= kThinOutlineRatio * thin;
}

// Everything else maps to close, so unknown types must be rejected before this is called, as
// copy_commands does.
std::int32_t vector_kind(ShapeType type) {
  switch (type) {
    case ShapeType::kMoveTo:
      return kVectorMoveTo;
    case ShapeType::kLineTo:
      return kVectorLineTo;
    case ShapeType::kCurveTo:
      return kVectorCurveTo;
    default:
      return kVectorClose;
  }
}

// Without close_subpaths the commands are copied one for one. With it, an open subpath gets a
// close before the next move-to and at the end: move, line, line, move, line becomes move, line,
// line, close, move, line, close.
bool append_vector_path_commands(const std::vector<PathCommand>& commands, bool close_subpaths,
                                 std::vector<VectorPathCommand>& out) {
  bool open = false;
  bool started = false;
  for (const PathCommand& command : commands) {
    const std::int32_t kind = vector_kind(command.type);
    if (close_subpaths) {
      const bool segment = kind == kVectorLineTo || kind == kVectorCurveTo;
      // A line or curve before the first move-to has no start point, so the path is refused.
      if (segment && !started) return false;
      if (kind == kVectorMoveTo && open) out.push_back({kVectorClose, {}});
      if (kind == kVectorMoveTo) started = true;
      // A close clears the flag, so a subpath that is already closed gets no second close. A
      // segment after that close sets it again.
      open = kind != kVectorClose && (open || kind == kVectorMoveTo || segment);
    }
    out.push_back({kind, command.points});
  }
  if (close_subpaths && open) out.push_back({kVectorClose, {}});
  return true;
}

// Only 1 and 2 pass through; other values fall back to 0.
std::int32_t cap_or_join(std::int32_t value) { return value == 1 || value == 2 ? value : 0; }

// What the fill decision needs to know about the subpaths. The count is the number of move-to
// commands, and the flags stay false for a path without fill.
struct SubpathFacts {
  std::uint64_t count = 0;
  bool single_fill = false;
  bool nested = false;
  bool disjoint = false;
};

SubpathFacts analyse_subpaths(const PathObject& path) {
  SubpathFacts facts;
  facts.count = count_move_to_commands(path.commands);
  if (!path.has_fill) return facts;
  facts.single_fill = facts.count == 1;
  // A filled path with more than 64 subpaths is not analysed and counts as neither nested nor
  // disjoint, so it goes on to the fill-rule checks.
  if (facts.count >= 2 && facts.count <= kMaxAnalysedSubpaths) {
    facts.nested = path_contours_are_nested(path, facts.count);
    facts.disjoint = path_contours_are_disjoint(path, facts.count);
  }
  return facts;
}

// Step 10: the boolean when one replaces the commands; `split` tells the split test held. False
// when the path falls back.
bool decide_fill_rule(const PathObject& path, const SubpathFacts& facts, VectorPathConvertResult& result,
                      std::optional<FillRuleBooleanPath>& boolean, bool& split) {
  // Nested or disjoint contours keep their own commands and fill rule, so no boolean is needed.
  if (!path.has_fill || facts.nested || facts.disjoint) return true;
  if (path.even_odd_fill) {
    if (facts.single_fill && path.has_stroke) return true;
    result.diagnostics = build_fill_rule_diagnostics(path, facts.count);
    FillRuleBooleanPath out;
    // Diagnostics are cleared on success, so they do not describe a problem that the boolean has
    // resolved.
    if (build_fill_rule_boolean_path(path, facts.count, result.diagnostics, out)) {
      result.diagnostics = {};
      boolean = std::move(out);
      return true;
    }
    if (facts.count > 1) {
      set_convert_fallback(result, PathFallbackReason::kEvenOddUncertain, result.diagnostics.blocker);
      return false;
    }
    // A single subpath without a boolean still converts. It keeps its own commands, the even-odd
    // flag and the diagnostics gathered above.
    return true;
  }
  // One non-zero subpath has no other contour to interact with, so it needs no analysis.
  if (facts.count < 2) return true;
  result.diagnostics = build_fill_rule_diagnostics(path, facts.count);
  split = can_split_opaque_overlapping_nonzero_subpath_fill(path, facts.count, result.diagnostics);
  // Both exceptions keep the path's own commands and are tried before the boolean replaces them.
  // Only the split one leads to subpaths being closed.
  if (split || can_admit_thin_open_fill_outline_as_nonzero(path, facts.count, result.diagnostics)) {
    result.diagnostics = {};
    return true;
  }
  FillRuleBooleanPath out;
  if (build_fill_rule_boolean_path(path, facts.count, result.diagnostics, out)) {
    result.diagnostics = {};
    boolean = std::move(out);
    return true;
  }
  set_convert_fallback(result, PathFallbackReason::kCompoundHoleUncertain, result.diagnostics.blocker);
  return false;
}

// Step 12: the path's own commands and their point box; false after setting the fallback.
bool copy_commands(const PathObject& path, bool close_subpaths, VectorPathConvertResult& result,
                   std::optional<Rect>& box) {
  // All commands are checked before any is appended, so a malformed one leaves the shape without
  // commands.
  for (const PathCommand& command : path.commands) {
    if (!known_kind(command.type)) {
      set_convert_fallback(result, PathFallbackReason::kUnsupportedCommand);
      return false;
    }
    if (command.points.size() != expected_points(command.type)) {
      set_convert_fallback(result, PathFallbackReason::kInvalidGeometry);
      return false;
    }
  }
  box = point_box(path.commands);
  if (!append_vector_path_commands(path.commands, close_subpaths, result.shape.commands)) {
    set_convert_fallback(result, PathFallbackReason::kInvalidGeometry);
    return false;
  }
  return true;
}

// Absent paint gets neutral values: opacity 1.0 and, without a stroke, line width 0. An empty
// blend mode is written as "normal".
void assign_paint(const PathObject& path, VectorPathShape& shape) {
  shape.filled = path.has_fill;
  shape.fill_color = path.fill_color;
  shape.fill_opacity = path.has_fill ? opacity(path.fill_color.a) : 1.0;
  shape.stroked = path.has_stroke;
  shape.stroke_color = path.stroke_color;
  shape.stroke_opacity = path.has_stroke ? opacity(path.stroke_color.a) : 1.0;
  shape.line_width = path.has_stroke ? effective_line_width(path.stroke_width) : 0.0f;
  shape.dash = path.dash_array;
  shape.dash_phase = path.dash_phase;
  shape.line_cap = cap_or_join(path.line_cap);
  shape.line_join = cap_or_join(path.line_join);
  shape.miter_limit = static_cast<float>(effective_miter_limit(path.miter_limit));
  shape.has_soft_mask = path.has_soft_mask;
  shape.blend_mode = path.blend_mode.empty() ? "normal" : path.blend_mode;
}

}  // namespace

const char* path_fallback_reason_text(PathFallbackReason reason) {
  // The unsigned cast and the bound turn a value outside the table into "unknown" instead of a
  // read past its end.
  const auto value = static_cast<std::uint32_t>(reason);
  return value < std::size(kReasonTexts) ? kReasonTexts[value] : "unknown";
}

// The limit counts for both signs and is itself allowed; NaN and infinity fail.
bool path_coordinate_is_safe(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxSafePathCoordinate; }

// The first failing check decides the reported reason, so reordering the checks changes the reason
// for a path that fails several.
VectorPathConvertResult VectorPathConverter::convert(const PathObject& path, std::int32_t z_order, bool allow_rect_clip,
                                                     bool allow_applied_clip) {
  VectorPathConvertResult result;
  if (path.commands.empty()) return set_convert_fallback(result, PathFallbackReason::kEmptyCommands);
  if (!inputs_are_safe(path)) return set_convert_fallback(result, PathFallbackReason::kCoordinateOverflow);
  // This state falls back even when the path carries no clip paths.
  if (path.clip_state == PathClipState::kNotApplied) {
    return set_convert_fallback(result, PathFallbackReason::kComplexClip, "clip-geometry-failed");
  }
  const bool clipped = !path.clip_paths.empty();
  // The applied-clip test is tried first and the rectangle test only if it does not hold, so at
  // most one of the two flags is set. A clip that neither can dismiss ends the conversion.
  const bool clip_noop = allow_applied_clip && path.clip_state == PathClipState::kClipped && clipped &&
                         applied_clip_is_noop(path);
  const bool rect_clip_noop = !clip_noop && allow_rect_clip && clipped && rect_clip_is_noop(path);
  if (clipped && !clip_noop && !rect_clip_noop) return set_convert_fallback(result, PathFallbackReason::kComplexClip);
  if (path.is_advanced) return set_convert_fallback(result, advanced_fallback(path.advanced_reason));
  if (!path.has_fill && !path.has_stroke) return set_convert_fallback(result, PathFallbackReason::kUnsupportedPaint);

  const SubpathFacts facts = analyse_subpaths(path);
  std::optional<FillRuleBooleanPath> boolean;
  bool split = false;
  if (!decide_fill_rule(path, facts, result, boolean, split)) return result;
  // Closing is limited to fills without a stroke, because a close adds an edge that a stroke would
  // draw. A fill closes its contours implicitly, so its area stays the same. The thin open outline
  // is not closed.
  const bool close_subpaths =
      path.has_fill && !path.has_stroke && facts.count >= 2 && (facts.nested || facts.disjoint || split);

  std::optional<Rect> box;
  if (boolean) {
    result.shape.commands = std::move(boolean->commands);
    // A boolean without bounds leaves the box empty, which is reported below as invalid geometry.
    if (boolean->has_bounds) box = boolean->bounds;
  } else if (!copy_commands(path, close_subpaths, result, box)) {
    return result;
  }
  if (!box) return set_convert_fallback(result, PathFallbackReason::kInvalidGeometry);
  // The input was checked at the start, but a boolean can bring in new points, so the final
  // commands are checked again.
  if (!vector_command_coordinates_are_safe(result.shape.commands)) {
    return set_convert_fallback(result, PathFallbackReason::kCoordinateOverflow);
  }
  // An outset of 2 turns a box from 10 to 50 into a frame from 8 to 52. An unstroked path keeps
  // its point box.
  const Rect frame = grown(*box, path.has_stroke ? stroke_outset(path) : 0.0);
  if (!positive_area(frame)) return set_convert_fallback(result, PathFallbackReason::kInvalidGeometry);
  // Growing the box can push an edge past the limit even when every point was within it.
  if (!rect_coordinates_are_safe(frame)) return set_convert_fallback(result, PathFallbackReason::kCoordinateOverflow);

  VectorPathShape& shape = result.shape;
  shape.frame_bounds = shape.visual_bounds = frame;
  shape.geometry_bounds = *box;
  shape.layer = static_cast<std::int32_t>(path.layer_index);
  shape.z_order = shape.paint_order = z_order;
  shape.subpath_count = boolean ? boolean->subpath_count : facts.count;
  assign_paint(path, shape);
  // A boolean result already has the even-odd rule worked into its contours, so applying the rule
  // again could change the fill.
  shape.even_odd = !boolean && path.even_odd_fill;
  shape.fill_rule = shape.even_odd ? 1 : 0;
  shape.single_subpath_even_odd = path.even_odd_fill && facts.single_fill && !boolean;
  shape.boolean_resolved = boolean.has_value();
  shape.compound = facts.nested || boolean.has_value();
  shape.rect_clip_noop = rect_clip_noop;
  shape.clip_noop = clip_noop;
  result.converted = true;
  return result;
}

}  // namespace morvent::conversion::common
