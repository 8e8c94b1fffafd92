#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "docx/model/node.h"
#include "docx/model/rect_emu.h"

namespace razizov::model {

// One legacy vector shape: a path in its own coordinate space, an optional fill and stroke.
struct VmlPathShapeProperties {
  RectEmu frame;
  std::string path;  // empty: the shape is not written
  std::int32_t coordWidth = 21600;
  std::int32_t coordHeight = 21600;
  std::int32_t coordOriginX = 0;
  std::int32_t coordOriginY = 0;
  std::int32_t zIndex = 251658240;
  bool filled = false;
  std::string fillColor;
  double fillOpacity = 1.0;
  bool stroked = false;
  std::string strokeColor = "#000000";
  double strokeOpacity = 1.0;
  double strokeWeight = 1.0;  // points
  std::string dashStyle = "solid";
  std::string horizontalRelative = "page";
  std::string verticalRelative = "page";
  std::string wrapType = "none";
};

class VmlPathShape final : public InlineNode {
 public:
  VmlPathShape() = default;
  explicit VmlPathShape(VmlPathShapeProperties props) : properties(std::move(props)) {}
  InlineKind kind() const override { return InlineKind::kVmlPathShape; }

  VmlPathShapeProperties properties;
};

}  // namespace razizov::model
