#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/geometry.h"

// Vector path records of the page model (data only; the path algorithms live elsewhere).
namespace nimbel::common {

inline constexpr uint32_t kUnsetPathIndex = 0xFFFFFFFFu;

// One drawing command: move-to and line-to carry one point, curve-to three, close none.
struct PathCommand {
  ShapeType type = ShapeType::kMoveTo;
  std::vector<Point> points;
};

struct ClipPath {
  std::vector<PathCommand> commands;
  int32_t fill_type = 0;  // 0 no fill, 1 even-odd, 2 nonzero winding
};

// One painted path in page points.
struct PathObject {
  uint32_t layer_index = kUnsetPathIndex;  // paint-sequence number; compared as unsigned
  uint32_t source_object_id = 0;           // 0 none
  uint32_t source_fragment_index = 0;
  uint32_t source_fragment_count = 0;    // 0 not numbered
  uint32_t source_lineage_entry_id = 0;  // 1-based ledger entry, 0 none
  bool has_composite_provenance = false;
  uint32_t source_paint_order_first = kUnsetPathIndex;
  uint32_t source_paint_order_last = kUnsetPathIndex;
  bool has_source_paint_order = false;
  Rect bbox;
  ShapeType shape_type = ShapeType::kUnclassified;
  std::vector<PathCommand> commands;  // a non-empty list starts with a move-to
  std::vector<ClipPath> clip_paths;
  PathClipState clip_state = PathClipState::kNoClip;
  bool is_advanced = false;
  AdvancedPathReason advanced_reason = AdvancedPathReason::kNone;
  bool has_soft_mask = false;
  std::string blend_mode = "normal";
  bool has_stroke = false;
  Color stroke_color;
  float stroke_width = 0.0f;
  std::vector<float> dash_array;  // source units
  float dash_phase = 0.0f;        // source units
  int32_t line_cap = 0;           // 0 butt, 1 round, 2 projecting square
  int32_t line_join = 0;          // 0 miter, 1 round, 2 bevel
  float miter_limit = 10.0f;
  bool has_fill = false;
  Color fill_color;
  bool even_odd_fill = false;
};

// Paths that belong together.
struct PathGroup {
  uint32_t layer_index = kUnsetPathIndex;
  Rect bbox;
  std::vector<PathObject> paths;
};

// A path group that the Word converter keeps whole.
struct RetainedPathGroup {
  uint32_t layer_index = kUnsetPathIndex;
  Rect bbox;
  std::vector<PathObject> paths;
};

// The final path lists of a page.
struct PathComponents {
  std::vector<PathObject> non_line_paths;  // shapes, curves, fills
  std::vector<PathObject> line_segments;   // dots, lines and dotted lines
  std::vector<RetainedPathGroup> retained_path_groups;
};

}  // namespace nimbel::common
