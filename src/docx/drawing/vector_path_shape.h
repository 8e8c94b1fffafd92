#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/path_contour_analysis.h"
#include "model/geometry.h"

// A format-neutral description of one Word drawing shape made from a vector path, and why a
// path or a group must be drawn as a picture instead.
namespace morvent::conversion::common {

enum class PathFallbackReason : std::uint32_t {
  kNone = 0,
  kEmptyGroup = 1,
  kEmptyCommands = 2,
  kTooManyPaths = 3,
  kTooManySegments = 4,
  kTooManyPageShapes = 5,
  kTooManyChildShapes = 6,
  kComplexClip = 7,
  kNestedClip = 8,
  kSoftMask = 9,
  kBlendMode = 10,
  kPatternFill = 11,
  kGradientUnsupported = 12,
  kEvenOddUncertain = 13,
  kSelfIntersectingFill = 14,
  kCompoundHoleUncertain = 15,
  kGlyphOutlineSuspected = 16,
  kCoordinateOverflow = 17,
  kUnsupportedPaint = 18,
  kUnsupportedTransform = 19,
  kAdvancedPath = 20,
  kUnsupportedCommand = 21,
  kInvalidGeometry = 22,
};

// "none", "empty-group", ...; "unknown" for a value outside the enumeration.
const char* path_fallback_reason_text(PathFallbackReason reason);

// 0 move-to and 1 line-to (one point), 2 cubic curve-to (two controls, then the end), 3 close.
struct VectorPathCommand {
  std::int32_t kind = 0;
  std::vector<nimbel::common::Point> points;  // page points
};

inline constexpr std::int32_t kVectorMoveTo = 0;
inline constexpr std::int32_t kVectorLineTo = 1;
inline constexpr std::int32_t kVectorCurveTo = 2;
inline constexpr std::int32_t kVectorClose = 3;

struct VectorPathShape {
  std::uint64_t path_index = 0;  // the source path's index in its group
  nimbel::common::Rect frame_bounds;     // visual bounds: the mappers place the shape by them
  nimbel::common::Rect geometry_bounds;  // every command point, control points included
  nimbel::common::Rect visual_bounds;
  std::int32_t layer = 0;
  std::int32_t z_order = 0;
  std::int32_t paint_order = 0;
  bool starts_new_child = false;  // opens a child shape although its paint equals the previous one
  std::vector<VectorPathCommand> commands;
  std::uint64_t subpath_count = 0;
  bool filled = false;
  nimbel::common::Color fill_color;
  double fill_opacity = 1.0;
  std::int32_t fill_rule = 0;  // 1 even-odd, 0 nonzero
  bool stroked = false;
  nimbel::common::Color stroke_color;
  double stroke_opacity = 1.0;
  float line_width = 1.0f;
  std::vector<float> dash;
  float dash_phase = 0.0f;
  std::int32_t line_cap = 0;   // 0 butt, 1 round, 2 square
  std::int32_t line_join = 0;  // 0 miter, 1 round, 2 bevel
  float miter_limit = 10.0f;
  bool even_odd = false;
  bool single_subpath_even_odd = false;  // an even-odd single-subpath fill kept without a boolean
  bool boolean_resolved = false;         // the commands are the fill-rule boolean's output
  bool compound = false;                 // holes or a boolean result: one path when emitted
  bool rect_clip_noop = false;           // rectangular clips proven to cut nothing
  bool clip_noop = false;                // the applied clip proven to cut nothing
  bool has_soft_mask = false;
  std::string style_tag;
  std::string blend_mode = "normal";
};

struct VectorPathConvertResult {
  bool converted = false;
  VectorPathShape shape;
  std::string detail;
  PathFallbackReason reason = PathFallbackReason::kNone;
  VectorPathFillRuleDiagnostics diagnostics;
  std::uint32_t profile = 1;
};

}  // namespace morvent::conversion::common
