/*
 * Adds floating boxes and drawings to the end of a paragraph's inline list. Every method goes
 * through emplaceInline, so the paragraph owns the new node and the caller gets a reference to it.
 * Shapes and text frames are default-constructed and then filled field by field, while the groups
 * and the path shape take their properties in the constructor. The includes matter: emplaceInline
 * needs the complete node types, which paragraph.h only forward-declares.
 */
#include <utility>

#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/paragraph.h"
#include "docx/model/shape.h"
#include "docx/model/text_frame.h"
#include "docx/model/vml_path_shape.h"

namespace razizov::model {

Shape& Paragraph::appendShape(std::string geometry, const RectEmu& frame, int zOrder,
                              std::string fillColor, std::string lineColor) {
  // A default ShapeStyle has line reference 1 and fill reference 0, both with "accent1".
  return appendShape(std::move(geometry), frame, zOrder, std::move(fillColor),
                     std::move(lineColor), ShapeStyle{});
}

Shape& Paragraph::appendShape(std::string geometry, const RectEmu& frame, int zOrder,
                              std::string fillColor, std::string lineColor,
                              const ShapeStyle& style) {
  Shape& shape = emplaceInline<Shape>();
  shape.geometry = std::move(geometry);
  shape.frame = frame;
  shape.zOrder = zOrder;
  shape.fillColor = std::move(fillColor);
  // Replaces the member's "#000000" default, so an empty argument means no outline rather than a
  // black one.
  shape.lineColor = std::move(lineColor);
  shape.style = style;
  return shape;
}

TextFrame& Paragraph::appendTextFrame(const RectEmu& frame, bool zeroOffsets,
                                      std::string fillColor, std::string lineColor,
                                      bool vertical) {
  TextFrame& box = emplaceInline<TextFrame>();
  box.frame = frame;
  box.zeroOffsets = zeroOffsets;
  box.fillColor = std::move(fillColor);
  box.lineColor = std::move(lineColor);
  box.vertical = vertical;
  return box;
}

DrawingPathGroup& Paragraph::appendDrawingPathGroup(DrawingPathGroupProperties properties) {
  return emplaceInline<DrawingPathGroup>(std::move(properties));
}

VmlPathShape& Paragraph::appendVmlPathShape(VmlPathShapeProperties properties) {
  return emplaceInline<VmlPathShape>(std::move(properties));
}

DrawingGroup& Paragraph::appendDrawingGroup(DrawingGroupProperties properties) {
  return emplaceInline<DrawingGroup>(std::move(properties));
}

}  // namespace razizov::model
