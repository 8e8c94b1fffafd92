/*
 * Converts a list of vector shapes into one DrawingML path group positioned on the page.
 * Neighbouring shapes with the same paint are joined into a run, and each run becomes one
 * DrawingML shape whose paths are measured from the run's own frame. Beside the shapes, the result
 * records which source path produced which geometries. The first shape that cannot be written
 * stops the mapping with an error text.
 */
#include "docx/drawing/drawing_path_group_mapper.h"

#include <cmath>
#include <limits>

#include "docx/drawing/drawing_color_hex.h"
#include "docx/drawing/vector_path_export_planner.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "docx/model/emu_rect.h"

namespace morvent::conversion::docx {

namespace {

using common::VectorPathCommand;
using common::VectorPathShape;
using nimbel::common::Rect;
using razizov::model::DrawingPathCommand;
using razizov::model::DrawingPathGeometry;
using razizov::model::DrawingPathShapeProperties;

constexpr float kDashPhaseEpsilon = 0.001f;

// Zero width or height fails, so a straight line needs frame bounds that already have some
// thickness.
bool positive(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

Rect union_of(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// An extent whose EMU value fits in 32 bits, so every offset inside the frame does too.
bool extent_fits_emu(float points) {
  // At 12700 EMU per point the limit is about 169,093 points; the product is formed in double so
  // that it cannot overflow before the comparison.
  return static_cast<double>(points) * nimbel::common::kEmuPerPoint <= std::numeric_limits<std::int32_t>::max();
}

const char* dash_preset(const VectorPathShape& shape) {
  const auto& dash = shape.dash;
  if (!shape.stroked || dash.empty()) return "solid";
  if (dash.size() >= 6) return "lgDashDotDot";
  if (dash.size() >= 4) return "dashDot";
  if (dash.size() == 1) return "dash";
  // From here at least two entries exist, so dash[1] can be read. With line width 2, a dash of 3
  // and gap of 3 is "dot", 4 and 2 is "dash", and 5 and 2 is "lgDash". The 0.1 floor keeps the dot
  // test meaningful for hairlines.
  if (dash[0] <= 1.5f * std::max(0.1f, shape.line_width)) return "dot";
  return dash[0] >= 2.5f * dash[1] ? "lgDash" : "dash";
}

const char* cap_text(std::int32_t cap) { return cap == 2 ? "sq" : cap == 1 ? "rnd" : "flat"; }
const char* join_text(std::int32_t join) { return join == 2 ? "bevel" : join == 1 ? "round" : "miter"; }

// The first shape speaks for the whole run, which holds because a run contains only shapes with
// equal paint keys. Paint that is absent gets neutral values, such as full opacity and zero line
// width.
void assign_paint(const VectorPathShape& first, DrawingPathShapeProperties& shape) {
  shape.filled = first.filled;
  shape.fillColor = first.filled ? color_to_hex(first.fill_color) : std::string();
  shape.fillAlpha = first.filled ? first.fill_opacity : 1.0;
  shape.stroked = first.stroked;
  shape.lineColor = first.stroked ? color_to_hex(first.stroke_color) : "#000000";
  shape.lineAlpha = first.stroked ? first.stroke_opacity : 1.0;
  shape.lineWidthPt = first.stroked ? first.line_width : 0.0;
  shape.dash = dash_preset(first);
  shape.dashPhase = first.stroked ? first.dash_phase : 0.0;
  shape.hasDashPhase = first.stroked && !first.dash.empty() && std::fabs(first.dash_phase) > kDashPhaseEpsilon;
  shape.lineCap = cap_text(first.line_cap);
  shape.lineJoin = join_text(first.line_join);
  shape.miterLimit = first.miter_limit;
}

// A curve carries two control points and its end point, a close carries none, and a move or line
// carries one.
std::size_t expected_points(std::int32_t kind) { return kind == common::kVectorCurveTo ? 3 : kind == common::kVectorClose ? 0 : 1; }

// Appends the shape's geometries; false on a malformed command or none at all.
bool append_geometries(const VectorPathShape& vector, const Rect& frame, const DrawingPathGeometry& settings,
                       std::vector<DrawingPathGeometry>& out) {
  if (vector.commands.empty()) return false;
  const std::size_t before = out.size();
  DrawingPathGeometry open = settings;
  for (std::size_t i = 0; i < vector.commands.size(); ++i) {
    const VectorPathCommand& command = vector.commands[i];
    // The kind is checked first because expected_points would give an unknown kind one point.
    // Geometries already appended stay in the list on failure; map_run then discards its
    // unfinished shape.
    if (command.kind < common::kVectorMoveTo || command.kind > common::kVectorClose ||
        command.points.size() != expected_points(command.kind)) {
      return false;
    }
    // Move, line, move, line gives two geometries for a plain shape but one for a compound shape,
    // whose subpaths have to be filled together.
    if (command.kind == common::kVectorMoveTo && i > 0 && !vector.compound && !open.commands.empty()) {
      out.push_back(std::move(open));
      // The moved-from geometry has no dependable content, so the next one starts again from the
      // settings.
      open = settings;
    }
    DrawingPathCommand converted;
    converted.type = command.kind;
    for (const auto& point : command.points) {
      // Offsets are taken from the run's frame, not from the shape's own bounds, so joined shapes
      // keep their places relative to each other.
      const float dx = point.x - frame.left;
      const float dy = point.y - frame.top;
      converted.points.push_back({to_emu(dx), to_emu(dy)});
    }
    open.commands.push_back(std::move(converted));
  }
  if (!open.commands.empty()) out.push_back(std::move(open));
  return out.size() > before;
}

// The run [begin, end) as one DrawingML shape; false when it cannot be written.
bool map_run(const std::vector<VectorPathShape>& shapes, std::size_t begin, std::size_t end,
             DrawingPathGroupMapResult& result) {
  Rect frame = shapes[begin].frame_bounds;
  for (std::size_t i = begin; i < end; ++i) {
    if (!positive(shapes[i].frame_bounds)) return false;
    frame = union_of(frame, shapes[i].frame_bounds);
  }
  // Checked before the conversion to EMU, where a larger extent would exceed the 32-bit limit.
  if (!extent_fits_emu(frame.width()) || !extent_fits_emu(frame.height())) return false;
  DrawingPathShapeProperties shape;
  shape.frame = emu_rect(frame);
  assign_paint(shapes[begin], shape);
  DrawingPathGeometry settings;
  // The path's coordinate space equals the frame's size in EMU, so points are drawn at their true
  // scale.
  settings.width = std::llabs(shape.frame.right - shape.frame.left);
  settings.height = std::llabs(shape.frame.bottom - shape.frame.top);
  settings.fillMode = shape.filled ? "norm" : "none";
  settings.stroke = shape.stroked;
  std::vector<std::uint64_t> indices;
  std::vector<ShapeGeometryRange> ranges;
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint64_t first = shape.paths.size();
    if (!append_geometries(shapes[i], frame, settings, shape.paths)) return false;
    indices.push_back(shapes[i].path_index);
    // Ranges are half-open: a path giving two geometries followed by one giving a single geometry
    // yields 0 to 2 and 2 to 3.
    ranges.emplace_back(first, shape.paths.size());
  }
  // The three lists grow together and only once the run is complete, so the same index describes
  // the same shape in each.
  result.properties.shapes.push_back(std::move(shape));
  result.shape_path_indices.push_back(std::move(indices));
  result.shape_geometry_ranges.push_back(std::move(ranges));
  return true;
}

}  // namespace

DrawingPathGroupMapResult DrawingPathGroupMapper::map(const std::vector<VectorPathShape>& shapes) {
  DrawingPathGroupMapResult result;
  if (shapes.empty()) {
    result.error = "empty-shapes";
    return result;
  }
  Rect frame = shapes.front().frame_bounds;
  for (const VectorPathShape& shape : shapes) {
    if (!positive(shape.frame_bounds)) {
      result.error = "invalid-rect";
      return result;
    }
    frame = union_of(frame, shape.frame_bounds);
  }
  auto& group = result.properties;
  group.frame = emu_rect(frame);
  // The group has a single stacking position, taken from its first shape; the others follow by
  // their order inside the group.
  group.relativeHeight = word_overlay_z_order(shapes.front().layer, shapes.front().z_order);
  group.horizontalRelativeFrom = group.verticalRelativeFrom = "page";
  group.wrap = "none";
  group.behindDoc = false;
  for (std::size_t begin = 0; begin < shapes.size();) {
    const common::VectorPathPaintKey key = common::make_vector_path_paint_key(shapes[begin]);
    std::size_t end = begin + 1;
    // Only neighbours are joined, because pulling a later shape forward would change what covers
    // what: paints A, A, B, A give three runs. A shape marked as starting a new child breaks the
    // run even when its paint matches.
    while (end < shapes.size() && !shapes[end].starts_new_child && common::make_vector_path_paint_key(shapes[end]) == key) {
      ++end;
    }
    if (!map_run(shapes, begin, end, result)) {
      result.error = "unsupported-shape";
      return result;
    }
    begin = end;
  }
  // Set only after every run succeeded. A failed result may already hold earlier shapes, so
  // callers must test this before using them.
  result.mapped = true;
  return result;
}

}  // namespace morvent::conversion::docx
