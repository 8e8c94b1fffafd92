#pragma once

#include <cstdint>
#include <string>

#include "docx/model/node.h"
#include "docx/model/rect_emu.h"
#include "docx/model/text_box_content.h"

namespace razizov::model {

// The four theme references of a shape's style.
struct ShapeStyle {
  std::int32_t lineRefIdx = 1;
  std::string lineRefColor = "accent1";
  std::int32_t fillRefIdx = 0;
  std::string fillRefColor = "accent1";
  std::int32_t effectRefIdx = 0;
  std::string effectRefColor = "dk1";
  std::string fontRefIdx = "minor";
  std::string fontRefColor = "lt1";
};

// A preset-geometry shape floating behind the text, with a text body.
class Shape final : public InlineNode, public TextBoxContent {
 public:
  InlineKind kind() const override { return InlineKind::kShape; }

  std::string geometry = "rect";  // also the drawing's name
  RectEmu frame;
  std::int32_t zOrder = 0;
  std::string fillColor;              // hexadecimal, '#' optional; empty: no fill
  std::string lineColor = "#000000";  // empty: no outline
  ShapeStyle style;
};

}  // namespace razizov::model
