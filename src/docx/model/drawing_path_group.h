#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "docx/model/node.h"
#include "docx/model/rect_emu.h"
#include "docx/model/vml_path_shape.h"

namespace razizov::model {

struct DrawingPointEmu {
  std::int64_t x = 0;
  std::int64_t y = 0;

  bool operator==(const DrawingPointEmu&) const = default;
};

// 0 move to and 1 line to (one point), 2 cubic Bezier to (two controls, then the end), 3 close.
struct DrawingPathCommand {
  std::int32_t type = 0;
  std::vector<DrawingPointEmu> points;

  bool operator==(const DrawingPathCommand&) const = default;
};

// One sub-path of a custom geometry, in a coordinate space of `width` x `height`.
struct DrawingPathGeometry {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string fillMode = "norm";
  bool stroke = true;
  std::vector<DrawingPathCommand> commands;

  bool operator==(const DrawingPathGeometry&) const = default;
};

struct DrawingPathShapeProperties {
  RectEmu frame;
  std::vector<DrawingPathGeometry> paths;
  bool filled = false;
  std::string fillColor;  // hexadecimal, '#' optional
  double fillAlpha = 1.0;
  bool stroked = false;
  std::string lineColor = "#000000";
  double lineAlpha = 1.0;
  double lineWidthPt = 1.0;
  std::string dash = "solid";
  double dashPhase = 0.0;  // kept from the source path, not written
  bool hasDashPhase = false;
  std::string lineCap = "flat";
  std::string lineJoin = "miter";
  double miterLimit = 10.0;

  bool operator==(const DrawingPathShapeProperties&) const = default;
};

struct DrawingPathGroupProperties {
  RectEmu frame;
  std::int32_t relativeHeight = 251658240;
  std::string horizontalRelativeFrom = "page";
  std::string verticalRelativeFrom = "page";
  std::string wrap = "none";  // not written: the anchor always has no wrapping
  bool behindDoc = false;
  std::vector<DrawingPathShapeProperties> shapes;  // paint order
  std::vector<VmlPathShapeProperties> vmlFallback;
};

// A group of custom-geometry shapes with an optional VML fallback.
class DrawingPathGroup final : public InlineNode {
 public:
  DrawingPathGroup() = default;
  explicit DrawingPathGroup(DrawingPathGroupProperties props) : properties(std::move(props)) {}
  InlineKind kind() const override { return InlineKind::kDrawingPathGroup; }

  DrawingPathGroupProperties properties;
};

}  // namespace razizov::model
