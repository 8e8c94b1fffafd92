#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "docx/model/node.h"
#include "docx/model/rect_emu.h"
#include "docx/model/text_box_content.h"

namespace razizov::model {

// How the lines of a text box run: across, or turned a quarter so that they read upwards or
// downwards inside an upright box.
enum class TextFrameFlow : std::uint8_t { kHorizontal, kUpward, kDownward };

// An anchored text box; written as a DrawingML text box with a VML fallback, or in VML only.
class TextFrame final : public InlineNode, public TextBoxContent {
 public:
  InlineKind kind() const override { return InlineKind::kTextFrame; }

  RectEmu frame;
  bool zeroOffsets = false;  // position offsets written as 0
  std::string fillColor;     // empty: no fill
  std::string lineColor;     // empty: no outline
  bool vertical = false;     // East Asian vertical text, VML only
  bool wrapSquare = true;
  bool vmlOnly = false;
  std::optional<std::int32_t> zOrder;  // the relativeHeight when set
  std::int32_t verticalRelativeTo = 0;  // 1 paragraph, otherwise page
  std::optional<std::int32_t> rotation;  // 60000ths of a degree
  TextFrameFlow flow = TextFrameFlow::kHorizontal;
};

}  // namespace razizov::model
