/*
 * Writes vector shapes as VML path text, with coordinates scaled so that the frame spans 21600
 * units each way. `map` and `map_batch` both go through `map_run`, which fixes one frame for the
 * whole run, scales the points against it and takes the paint from the first shape. The batch
 * merges neighbours with equal paint keys and retries one shape at a time when a merged run fails.
 * Errors travel as short texts, and an empty text means success.
 */
#include "docx/drawing/vml_path_shape_mapper.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "docx/drawing/drawing_color_hex.h"
#include "docx/drawing/vector_path_export_planner.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "docx/model/emu_rect.h"

namespace morvent::conversion::docx {

namespace {

using common::VectorPathCommand;
using common::VectorPathShape;
using nimbel::common::Point;
using nimbel::common::Rect;
using razizov::model::VmlPathShapeProperties;

constexpr double kVmlUnits = 21600.0;
// Leaves one frame extent of room on either side, since curve control points may lie outside the
// visual bounds.
constexpr long kMinVmlCoordinate = -21600;
constexpr long kMaxVmlCoordinate = 43200;
constexpr std::size_t kMaxPathText = 32768;

// Needs positive width and height, which keeps the division in `vml_coordinate` off zero, and a
// left and top of at least -1: -0.5 passes, -2 does not. A NaN edge fails the comparisons.
bool usable(const Rect& r) {
  return r.left != r.right && r.left < r.right && r.top < r.bottom && std::min(r.left, r.right) >= -1.0f &&
         r.top >= -1.0f;
}

Rect union_of(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// In a frame from 100 to 200, the value 150 gives 10800, 0 gives -21600 and 300 gives 43200, both
// still accepted; 301 gives 43416 and is refused.
std::optional<long> vml_coordinate(float value, float low, float high) {
  const float offset = value - low;
  const float extent = high - low;
  const double scaled = static_cast<double>(offset) / static_cast<double>(extent) * kVmlUnits;
  if (!std::isfinite(scaled)) return std::nullopt;
  const long rounded = std::lround(scaled);
  if (rounded < kMinVmlCoordinate || rounded > kMaxVmlCoordinate) return std::nullopt;
  return rounded;
}

bool append_point(std::string& text, const Point& point, const Rect& frame, bool first) {
  const auto x = vml_coordinate(point.x, frame.left, frame.right);
  const auto y = vml_coordinate(point.y, frame.top, frame.bottom);
  if (!x || !y) return false;
  if (!first) text += ' ';
  text += std::to_string(*x) + "," + std::to_string(*y);
  return true;
}

// The commands' VML text (without the final " e"); false on a malformed command or a point too
// far outside the frame.
bool append_shape_commands(std::string& text, const std::vector<VectorPathCommand>& commands, const Rect& frame) {
  // In a frame from 100 to 200 both ways, a move to (100,100), a line to (200,100) and a close
  // give "m 0,0 l 21600,0 x". On failure the text keeps what was written so far, so the caller
  // must discard it.
  for (const VectorPathCommand& command : commands) {
    const std::size_t points = command.points.size();
    switch (command.kind) {
      case common::kVectorMoveTo:
        if (points != 1) return false;
        text += "m ";
        break;
      case common::kVectorLineTo:
        if (points != 1) return false;
        text += " l ";
        break;
      case common::kVectorCurveTo:
        if (points != 3) return false;
        text += " c ";
        break;
      case common::kVectorClose:
        if (points != 0) return false;
        text += " x";
        continue;
      default:
        return false;
    }
    for (std::size_t i = 0; i < points; ++i) {
      if (!append_point(text, command.points[i], frame, i == 0)) return false;
    }
  }
  return true;
}

// Picks the nearest named style from the number of entries and, for two or three, from the first
// two lengths; the dash phase is not read.
std::string vml_dash_style(const VectorPathShape& shape) {
  const auto& dash = shape.dash;
  if (!shape.stroked || dash.empty()) return "solid";
  if (dash.size() >= 6) return "longDashDotDot";
  if (dash.size() >= 4) return "dashDot";
  if (dash.size() == 1) return "dash";
  // Tested before the ratio, so a short first dash is a dot whatever its gap. At width 1, [1, 1]
  // is "dot", [6, 2] is "longDash" (6 >= 5) and [3, 2] is "dash". The 0.1 floor keeps the
  // threshold above zero for hairlines.
  if (dash[0] <= 1.5f * std::max(0.1f, shape.line_width)) return "dot";
  return dash[0] >= 2.5f * dash[1] ? "longDash" : "dash";
}

// `shape` is the first of its run; it can speak for the others because their paint keys are equal,
// and the run takes its z order.
VmlPathShapeProperties assign_vml_shape_properties(const VectorPathShape& shape, const Rect& frame, std::string path) {
  VmlPathShapeProperties properties;
  properties.frame = emu_rect(frame);
  properties.path = std::move(path);
  properties.zIndex = word_overlay_z_order(shape.layer, shape.z_order);
  properties.filled = shape.filled;
  properties.fillColor = shape.filled ? color_to_hex(shape.fill_color) : std::string();
  properties.fillOpacity = shape.filled ? shape.fill_opacity : 1.0;
  properties.stroked = shape.stroked;
  properties.strokeColor = shape.stroked ? color_to_hex(shape.stroke_color) : "#000000";
  properties.strokeOpacity = shape.stroked ? shape.stroke_opacity : 1.0;
  properties.strokeWeight = shape.stroked ? shape.line_width : 0.0;
  properties.dashStyle = vml_dash_style(shape);
  return properties;
}

// The run [begin, end) as one shape against the union of its frames; an error text on failure.
std::string map_run(const std::vector<VectorPathShape>& shapes, std::size_t begin, std::size_t end,
                    VmlPathShapeProperties& out) {
  Rect frame = shapes[begin].frame_bounds;
  // The frame must be complete before a point is scaled: frames 0 to 100 and 100 to 300 merge to 0
  // to 300, where 150 becomes 10800.
  for (std::size_t i = begin; i < end; ++i) {
    if (!usable(shapes[i].frame_bounds)) return "invalid-rect";
    frame = union_of(frame, shapes[i].frame_bounds);
  }
  if (!usable(frame)) return "invalid-rect";
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (shapes[i].commands.empty()) return "empty-commands";
    // A malformed command ends in this same error text.
    if (!append_shape_commands(text, shapes[i].commands, frame)) return "coordinate-out-of-range";
  }
  text += " e";
  // Counts the closing " e" too; exactly 32768 characters still pass.
  if (text.size() > kMaxPathText) return "too-long-path";
  out = assign_vml_shape_properties(shapes[begin], frame, std::move(text));
  return {};
}

}  // namespace

VmlPathShapeMapResult VmlPathShapeMapper::map(const VectorPathShape& shape) {
  VmlPathShapeMapResult result;
  const std::vector<VectorPathShape> one{shape};
  result.error = map_run(one, 0, 1, result.properties);
  result.mapped = result.error.empty();
  return result;
}

VmlPathShapeBatchMapResult VmlPathShapeMapper::map_batch(const std::vector<VectorPathShape>& shapes) {
  VmlPathShapeBatchMapResult result;
  if (shapes.empty()) {
    result.error = "empty-shapes";
    return result;
  }
  for (std::size_t begin = 0; begin < shapes.size();) {
    const common::VectorPathPaintKey key = common::make_vector_path_paint_key(shapes[begin]);
    // `end` is exclusive and at least `begin` + 1, so the outer loop always moves on. Only
    // adjacent shapes merge, which keeps the paint order.
    std::size_t end = begin + 1;
    while (end < shapes.size() && common::make_vector_path_paint_key(shapes[end]) == key) ++end;
    VmlPathShapeProperties merged;
    if (map_run(shapes, begin, end, merged).empty()) {
      result.shapes.push_back(std::move(merged));
    } else {
      // A merged run can be too long as text while each shape fits alone, so the run is mapped
      // again shape by shape.
      for (std::size_t i = begin; i < end; ++i) {
        VmlPathShapeProperties single;
        const std::string error = map_run(shapes, i, i + 1, single);
        if (!error.empty()) {
          // `mapped` stays false while shapes from earlier runs remain in the result, so callers
          // must check it before using them.
          result.error = error;
          return result;
        }
        result.shapes.push_back(std::move(single));
      }
    }
    begin = end;
  }
  result.mapped = true;
  return result;
}

}  // namespace morvent::conversion::docx
