#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "docx/model/drawing_path_group.h"
#include "docx/model/node.h"
#include "docx/model/rect_emu.h"
#include "docx/model/text_box_content.h"

namespace razizov::model {

// A text box child of a drawing group; owns its blocks and hands them over when moved.
class DrawingGroupTextBox : public TextBoxContent {
 public:
  DrawingGroupTextBox() = default;
  explicit DrawingGroupTextBox(RectEmu box) : frame(box) {}

  RectEmu frame;
  std::string fillColor;  // empty: no fill
  std::string lineColor;  // empty: no outline
  bool vertical = false;
  std::optional<std::int32_t> rotation;  // 60000ths of a degree
};

// A picture child of a drawing group: the encoded image and its place on the page.
struct DrawingGroupPicture {
  RectEmu frame;
  std::vector<std::uint8_t> bytes;
  std::string extension;  // without dot: "png", "jpg"
  std::string name;       // empty: "Image " and the child id
  std::string description;
  std::int32_t cropLeft = 0;  // source-rectangle insets, thousandths of a percent
  std::int32_t cropTop = 0;
  std::int32_t cropRight = 0;
  std::int32_t cropBottom = 0;
};

using DrawingGroupChild = std::variant<DrawingGroupPicture, DrawingPathShapeProperties, DrawingGroupTextBox>;

struct DrawingGroupProperties {
  RectEmu frame;
  std::int32_t inlineMode = 0;  // 1 inline, otherwise anchored
  std::int32_t relativeHeight = 251658240;
  std::string horizontalRelativeFrom = "page";
  std::string verticalRelativeFrom = "page";
  std::string wrap = "none";
  bool behindDoc = false;
  bool layoutInCell = true;
  bool allowOverlap = true;
  std::string name;  // empty: "Group " and the drawing id
  std::string description;
  std::vector<DrawingGroupChild> children;  // paint order, frames in page coordinates
};

// One DrawingML group of path shapes and text boxes, inline or anchored.
class DrawingGroup final : public InlineNode {
 public:
  DrawingGroup() = default;
  explicit DrawingGroup(DrawingGroupProperties props) : properties(std::move(props)) {}
  InlineKind kind() const override { return InlineKind::kDrawingGroup; }

  DrawingGroupProperties properties;
};

// Whether the group has a frame of its own, at least one child, and children that can all
// be written (a frame with extent; a picture also needs bytes, a path shape a path).
bool drawing_group_is_serializable(const DrawingGroupProperties& group);

}  // namespace razizov::model
