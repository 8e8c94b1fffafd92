/*
 * Writes a free-form path as a VML v:shape, either directly under a given parent or wrapped in a
 * run with w:pict. The inline entry only builds the wrapper and passes the shape on with its own
 * z-index. The EmitContext supplies the running number for shape ids, and a shape with an empty
 * path produces no output.
 */
#include "docx/writer/vml_path_shape_xml.h"

#include <algorithm>

#include "docx/model/docx_units.h"
#include "docx/writer/drawing_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

// The value is narrowed to 32 bits, so it has to fit; that allows about 169,000 pt.
double points(std::int64_t emu) { return morvent::conversion::docx::emu_to_points(static_cast<std::int32_t>(emu)); }

double unit_interval(double value) { return std::clamp(value, 0.0, 1.0); }

// Builds the CSS-like style text. A left edge of 914400 EMU becomes a margin of 72 pt. The two
// relative-position strings go in as they are, so they must be plain keywords without a semicolon.
std::string shape_style(const model::VmlPathShapeProperties& shape, std::int64_t zIndex) {
  const model::RectEmu& f = shape.frame;
  return "position:absolute;margin-left:" + format_decimal(points(f.left)) +
         "pt;margin-top:" + format_decimal(points(f.top)) +
         "pt;width:" + format_decimal(points(frame_width(f))) +
         "pt;height:" + format_decimal(points(frame_height(f))) +
         "pt;mso-position-horizontal-relative:" + shape.horizontalRelative +
         ";mso-position-vertical-relative:" + shape.verticalRelative +
         ";z-index:" + std::to_string(zIndex);
}

void append_stroke(pugi::xml_node node, const model::VmlPathShapeProperties& shape) {
  pugi::xml_node stroke = node.append_child("v:stroke");
  const std::string color = normalize_hex_color(shape.strokeColor);
  if (!color.empty()) set_attr(stroke, "color", color);
  set_attr(stroke, "weight", format_decimal(shape.strokeWeight) + "pt");
  set_attr(stroke, "opacity", format_decimal(unit_interval(shape.strokeOpacity)));
  // Solid is the VML default, so it needs no attribute.
  if (!shape.dashStyle.empty() && shape.dashStyle != "solid") {
    set_attr(stroke, "dashstyle", shape.dashStyle);
  }
}

}  // namespace

// Takes the counter's current value and then advances it, so ids from one context differ: a
// counter of 7 gives "_x0000_s7" and leaves 8.
std::string next_vml_shape_id(EmitContext& ctx) {
  return "_x0000_s" + std::to_string(ctx.vmlShapeCounter++);
}

// "FF0000" becomes "#FF0000" and "#FF0000" stays as it is. An empty color stays empty, which
// callers test to leave the attribute out.
std::string normalize_hex_color(const std::string& color) {
  return color.empty() || color.front() == '#' ? color : "#" + color;
}

void append_vml_path_shape(EmitContext& ctx, pugi::xml_node parent,
                           const model::VmlPathShapeProperties& shape, std::int64_t zIndex) {
  // Returning before the id is taken means a skipped shape uses up no number.
  if (shape.path.empty()) return;
  pugi::xml_node node = parent.append_child("v:shape");
  const std::string id = next_vml_shape_id(ctx);
  set_attr(node, "id", id);
  set_attr(node, "o:spid", id);
  // Sets the path's own units, which are stretched over the width and height in the style: 200
  // units across a 100 pt frame make each unit 0.5 pt.
  set_attr(node, "coordsize",
           std::to_string(shape.coordWidth) + "," + std::to_string(shape.coordHeight));
  set_attr(node, "coordorigin",
           std::to_string(shape.coordOriginX) + "," + std::to_string(shape.coordOriginY));
  set_attr(node, "path", shape.path);
  set_attr(node, "style", shape_style(shape, zIndex));
  set_attr(node, "filled", shape.filled ? "true" : "false");
  const std::string fill = normalize_hex_color(shape.fillColor);
  if (shape.filled && !fill.empty()) set_attr(node, "fillcolor", fill);
  set_attr(node, "stroked", shape.stroked ? "true" : "false");
  const std::string stroke = normalize_hex_color(shape.strokeColor);
  if (shape.stroked && !stroke.empty()) set_attr(node, "strokecolor", stroke);
  if (shape.filled) {
    set_attr(node.append_child("v:fill"), "opacity",
             format_decimal(unit_interval(shape.fillOpacity)));
  }
  if (shape.stroked) append_stroke(node, shape);
  if (!shape.wrapType.empty()) set_attr(node.append_child("w10:wrap"), "type", shape.wrapType);
}

void append_vml_path_shape_inline(EmitContext& ctx, pugi::xml_node parent,
                                  const model::VmlPathShape& shape) {
  // Repeats the check made by append_vml_path_shape, because by then an empty run and w:pict would
  // already be in the tree.
  if (shape.properties.path.empty()) return;
  pugi::xml_node run = parent.append_child("w:r");
  run.append_child("w:rPr");
  append_vml_path_shape(ctx, run.append_child("w:pict"), shape.properties,
                        shape.properties.zIndex);
}

}  // namespace razizov::serialize::detail
