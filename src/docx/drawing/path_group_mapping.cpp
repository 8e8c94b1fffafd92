#include "docx/drawing/path_group_mapping.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "docx/maker/docx_units.h"
#include "pdf/paths/path_render.h"
#include "utils/color_text.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using razizov::model::DrawingPathCommand;
using razizov::model::DrawingPathGeometry;
using razizov::model::DrawingPathShapeProperties;
using razizov::model::RectEmu;

Rect point_bounds(const PathObject& path) {
  Rect box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const auto& command : path.commands) {
    for (const auto& point : command.points) {
      box.left = std::min(box.left, point.x);
      box.top = std::min(box.top, point.y);
      box.right = std::max(box.right, point.x);
      box.bottom = std::max(box.bottom, point.y);
    }
  }
  return box;
}

bool painted(const PathObject& path) { return (path.has_stroke && path.stroke_width > 0.0f) || path.has_fill; }

std::string hex_colour(const nimbel::common::Color& colour) {
  std::string text = utils::ColorText::color_to_hex_string(colour);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::int32_t command_type(ShapeType type) {
  switch (type) {
    case ShapeType::kMoveTo:
      return 0;
    case ShapeType::kLineTo:
      return 1;
    case ShapeType::kCurveTo:
      return 2;
    default:
      return 3;
  }
}

const char* line_cap(std::int32_t cap) { return cap == 1 ? "rnd" : cap == 2 ? "sq" : "flat"; }
const char* line_join(std::int32_t join) { return join == 1 ? "round" : join == 2 ? "bevel" : "miter"; }

// The path's commands in the EMU space of its frame.
DrawingPathGeometry geometry_of(const PathObject& path, const RectEmu& frame) {
  DrawingPathGeometry geometry;
  geometry.width = std::max<std::int64_t>(frame.right - frame.left, 1);
  geometry.height = std::max<std::int64_t>(frame.bottom - frame.top, 1);
  geometry.fillMode = path.has_fill ? "norm" : "none";
  geometry.stroke = path.has_stroke;
  for (const auto& command : path.commands) {
    DrawingPathCommand out;
    out.type = command_type(command.type);
    for (const auto& point : command.points) {
      out.points.push_back({to_emu(point.x) - frame.left, to_emu(point.y) - frame.top});
    }
    geometry.commands.push_back(std::move(out));
  }
  return geometry;
}

DrawingPathShapeProperties shape_of(const PathObject& path) {
  const Rect box = point_bounds(path);
  DrawingPathShapeProperties shape;
  shape.frame = {to_emu(box.left), to_emu(box.top), to_emu(box.right), to_emu(box.bottom)};
  shape.paths.push_back(geometry_of(path, shape.frame));
  shape.filled = path.has_fill;
  if (path.has_fill) {
    shape.fillColor = hex_colour(path.fill_color);
    shape.fillAlpha = path.fill_color.a / 255.0;
  }
  shape.stroked = path.has_stroke;
  if (path.has_stroke) {
    shape.lineColor = hex_colour(path.stroke_color);
    shape.lineAlpha = path.stroke_color.a / 255.0;
    shape.lineWidthPt = path.stroke_width;
    shape.lineCap = line_cap(path.line_cap);
    shape.lineJoin = line_join(path.line_join);
    shape.miterLimit = path.miter_limit;
  }
  return shape;
}

}  // namespace

Rect compute_path_visual_bounds(const PathObject& path) {
  if (!painted(path)) return {};
  Rect box = point_bounds(path);
  if (!(box.right >= box.left && box.bottom >= box.top)) return {};
  const float half = path.has_stroke ? std::max(path.stroke_width, 0.0f) / 2.0f : 0.0f;
  return {box.left - half, box.top - half, box.right + half, box.bottom + half};
}

Rect path_group_visual_bounds(const PathGroup& group) {
  Rect bounds;
  for (const PathObject& path : group.paths) {
    const Rect visual = compute_path_visual_bounds(path);
    bounds.union_rect(visual.valid() ? visual : path.bbox, false);
  }
  return bounds.valid() ? bounds : group.bbox;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> path_group_source_paint_order(const PathGroup& group) {
  if (group.paths.empty()) return std::nullopt;
  std::uint32_t first = nimbel::common::kUnsetPathIndex;
  std::uint32_t last = 0;
  for (const PathObject& path : group.paths) {
    if (!path.has_source_paint_order || path.source_paint_order_first > path.source_paint_order_last) {
      return std::nullopt;
    }
    first = std::min(first, path.source_paint_order_first);
    last = std::max(last, path.source_paint_order_last);
  }
  return std::make_pair(first, last);
}

MappedPathGroup map_path_group_to_drawing_group(const PathGroup& group, const PathStackingDecision& decision) {
  MappedPathGroup mapped;
  const Rect bounds = path_group_visual_bounds(group);
  PathGroup probe;
  probe.bbox = bounds;
  probe.paths = group.paths;
  if (!bounds.valid() || !base::PDFPathRender::can_preserve_path_group_semantics(probe)) {
    mapped.fallback_rect = bounds;
    mapped.fallback_kind = VisualFallbackKind::kRaster;
    return mapped;
  }
  auto& properties = mapped.properties;
  properties.frame = {to_emu(bounds.left), to_emu(bounds.top), to_emu(bounds.right), to_emu(bounds.bottom)};
  properties.behindDoc = decision.behind_text;
  if (decision.relative_height != 0) properties.relativeHeight = decision.relative_height;
  for (const PathObject& path : group.paths) {
    if (painted(path)) properties.shapes.push_back(shape_of(path));
  }
  mapped.success = !properties.shapes.empty();
  if (!mapped.success) mapped.fallback_rect = bounds;
  return mapped;
}

std::int64_t drawing_path_group_cost(const razizov::model::DrawingPathGroupProperties& group) {
  constexpr std::int64_t kShapeCost = 12;
  constexpr std::int64_t kGeometryCost = 4;
  std::int64_t cost = 1;
  for (const auto& shape : group.shapes) {
    cost += kShapeCost;
    for (const auto& geometry : shape.paths) {
      cost += kGeometryCost;
      for (const auto& command : geometry.commands) cost += static_cast<std::int64_t>(command.points.size()) + 1;
    }
  }
  return cost;
}

}  // namespace morvent::conversion::docx
