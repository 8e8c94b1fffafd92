/*
 * Writes vector path shapes as DrawingML custom geometry, both for whole path groups and for
 * single path children of a mixed group. A path group becomes an anchored w:drawing in a run, and
 * each shape gets its transform, geometry, fill, outline and body properties in that order. The
 * geometry writers are templates over a sink, so the same code either adds nodes to the tree or
 * feeds the raw run pieces of the context. They set an element's attributes before its children
 * and pair every open with a close, as text printed in order requires.
 */
#include "docx/writer/drawing_path_group_xml.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "docx/writer/drawing_xml.h"
#include "model/ooxml_units.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_sink.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

using model::DrawingPathCommand;
using model::DrawingPathGeometry;
using model::DrawingPathShapeProperties;

// a:solidFill of the colour ("000000" when nothing remains), with a:alpha below 0.999.
void append_colour_with_opacity(pugi::xml_node parent, const std::string& color, double alpha) {
  const std::string value = srgb_value(color);
  pugi::xml_node rgb = append_solid_fill(parent, value.empty() ? "000000" : value);
  // NaN is caught first because std::clamp would pass it through and converting it to an integer
  // is undefined; it counts as fully transparent. An alpha of 0.5 gives 50000, while 0.9995 writes
  // no a:alpha.
  const double opacity = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
  if (opacity < 0.999) {
    set_attr(rgb.append_child("a:alpha"), "val", static_cast<std::int64_t>(opacity * 100000.0));
  }
}

template <typename Sink>
void write_point(Sink& sink, const model::DrawingPointEmu& point) {
  sink.open("a:pt");
  sink.attr("x", point.x);
  sink.attr("y", point.y);
  sink.close();
}

// Commands with the wrong number of points or an unknown type are left out.
template <typename Sink>
void write_command(Sink& sink, const DrawingPathCommand& command) {
  // The count is checked before points[0] is read. A curve with two points is dropped on its own,
  // and the commands around it are still written; a close ignores its points.
  const std::size_t count = command.points.size();
  const auto one_point = [&](const char* name) {
    sink.open(name);
    write_point(sink, command.points[0]);
    sink.close();
  };
  switch (command.type) {
    case 0:
      if (count == 1) one_point("a:moveTo");
      break;
    case 1:
      if (count == 1) one_point("a:lnTo");
      break;
    case 2:
      if (count == 3) {
        sink.open("a:cubicBezTo");
        for (const auto& point : command.points) write_point(sink, point);
        sink.close();
      }
      break;
    case 3:
      sink.empty("a:close");
      break;
    default:
      break;
  }
}

template <typename Sink>
void write_path(Sink& sink, const DrawingPathGeometry& geometry) {
  sink.open("a:path");
  // The points are in this w by h space, which readers scale to the shape's extent. Negative sizes
  // become 0.
  sink.attr("w", std::max<std::int64_t>(geometry.width, 0));
  sink.attr("h", std::max<std::int64_t>(geometry.height, 0));
  // "norm" and a drawn stroke are the schema's defaults, so only departures from them are written.
  if (!geometry.fillMode.empty() && geometry.fillMode != "norm") sink.attr("fill", geometry.fillMode);
  if (!geometry.stroke) sink.attr("stroke", "0");
  for (const DrawingPathCommand& command : geometry.commands) write_command(sink, command);
  sink.close();
}

template <typename Sink>
void write_custom_geometry(Sink& sink, const DrawingPathShapeProperties& shape) {
  sink.open("a:custGeom");
  // The schema fixes this order: the four lists, then a:rect, then a:pathLst.
  for (const char* name : {"a:avLst", "a:gdLst", "a:ahLst", "a:cxnLst"}) sink.empty(name);
  sink.open("a:rect");
  // Each name doubles as its value: l, t, r and b are built-in guides for the shape's edges, so
  // the text rectangle covers the whole shape.
  for (const char* side : {"l", "t", "r", "b"}) sink.attr(side, side);
  sink.close();
  sink.open("a:pathLst");
  for (const DrawingPathGeometry& path : shape.paths) write_path(sink, path);
  sink.close();
  sink.close();
}

// The geometry is most of a shape's XML; in a part printed raw it goes into the run pieces.
void append_custom_geometry(EmitContext& ctx, pugi::xml_node spPr, const DrawingPathShapeProperties& shape) {
  // A null rawRuns means that the part has no raw store, and the geometry is built as nodes;
  // build_document_xml sets it for the main part.
  if (ctx.rawRuns) {
    write_custom_geometry(ctx.rawRuns->sink_below(spPr), shape);
    return;
  }
  XmlTreeSink sink(spPr);
  write_custom_geometry(sink, shape);
}

// Hundred-thousandths of the miter limit, 1 to 20, 10 when the limit is not a positive number.
std::int64_t miter_limit(double limit) {
  // The test comes before the clamp, so 0 takes the default and gives 1000000, while 0.5 is
  // positive and is only raised to 1, giving 100000.
  const double ratio = std::isfinite(limit) && limit > 0 ? limit : 10.0;
  return std::llround(std::clamp(ratio, 1.0, 20.0) * 100000.0);
}

// EMU of the outline width, truncated, 1 when below 2 and at most what a:ln allows.
std::int64_t line_width_emu(double points) {
  constexpr double kMaxLineWidth = 20116800.0;
  // NaN is replaced first and the clamp comes before the cast, so an infinite or huge width never
  // reaches the integer conversion out of range. At 12700 EMU to the point, 0.75 gives 9525, and a
  // negative width ends as 1.
  const double emu = std::isnan(points) ? 0.0 : points * nimbel::common::kEmuPerPoint;
  const auto width = static_cast<std::int64_t>(std::clamp(emu, 0.0, kMaxLineWidth));
  return width < 2 ? 1 : width;
}

// Fill, dash and join are appended in the order a:ln requires.
void append_outline(pugi::xml_node spPr, const DrawingPathShapeProperties& shape) {
  pugi::xml_node line = spPr.append_child("a:ln");
  set_attr(line, "w", line_width_emu(shape.lineWidthPt));
  set_attr(line, "cap", shape.lineCap.empty() ? std::string("flat") : shape.lineCap);
  append_colour_with_opacity(line, shape.lineColor, shape.lineAlpha);
  set_attr(line.append_child("a:prstDash"), "val",
           shape.dash.empty() ? std::string("solid") : shape.dash);
  if (shape.lineJoin == "round") {
    line.append_child("a:round");
  } else if (shape.lineJoin == "bevel") {
    line.append_child("a:bevel");
  } else {
    // Any join other than round or bevel, an empty one included, is a miter, the only join that
    // carries a limit.
    set_attr(line.append_child("a:miter"), "lim", miter_limit(shape.miterLimit));
  }
}

void append_group_drawing(EmitContext& ctx, pugi::xml_node parent,
                          const model::DrawingPathGroupProperties& group) {
  pugi::xml_node anchor = parent.append_child("w:drawing").append_child("wp:anchor");
  for (const char* name : {"distT", "distB", "distL", "distR"}) set_attr(anchor, name, "0");
  set_attr(anchor, "allowOverlap", "1");
  set_attr(anchor, "layoutInCell", "1");
  set_attr(anchor, "locked", "0");
  set_attr(anchor, "behindDoc", group.behindDoc ? "1" : "0");
  set_attr(anchor, "simplePos", "0");
  set_attr(anchor, "relativeHeight", clamp_relative_height(group.relativeHeight));
  set_attr(anchor, "xmlns:a", ns::kA);
  set_attr(anchor, "xmlns:wpg", ns::kWpg);
  set_attr(anchor, "xmlns:wps", ns::kWps);
  // The same size goes to the anchor's extent and to the group's transform; if they differed, the
  // shapes would be scaled.
  const std::int64_t cx = frame_width(group.frame);
  const std::int64_t cy = frame_height(group.frame);
  append_anchor_position(anchor, group.horizontalRelativeFrom, group.frame.left,
                         group.verticalRelativeFrom, group.frame.top);
  append_anchor_extent(anchor, cx, cy);
  anchor.append_child("wp:wrapNone");
  const std::int32_t id = next_drawing_id(ctx);
  pugi::xml_node docPr = anchor.append_child("wp:docPr");
  set_attr(docPr, "id", id);
  set_attr(docPr, "name", "Group " + std::to_string(id));
  // Only wp:docPr takes an id from the context's counter. Inside, the group is 1 and three shapes
  // get 2, 3 and 4, the same numbers in each path group.
  pugi::xml_node wgp = append_group_graphic(anchor, 1, "Group 1", cx, cy);
  std::int32_t child_id = 2;
  for (const DrawingPathShapeProperties& shape : group.shapes) {
    append_drawing_path_shape_child(ctx, wgp, group.frame, shape, child_id++);
  }
}

}  // namespace

void append_drawing_path_shape_child(EmitContext& ctx, pugi::xml_node group, const model::RectEmu& groupFrame,
                                     const DrawingPathShapeProperties& shape, std::int32_t id) {
  pugi::xml_node wsp = group.append_child("wps:wsp");
  pugi::xml_node cNvPr = wsp.append_child("wps:cNvPr");
  set_attr(cNvPr, "id", id);
  set_attr(cNvPr, "name", "Graphic " + std::to_string(id));
  wsp.append_child("wps:cNvSpPr");
  pugi::xml_node spPr = wsp.append_child("wps:spPr");
  pugi::xml_node xfrm = spPr.append_child("a:xfrm");
  pugi::xml_node off = xfrm.append_child("a:off");
  set_attr(off, "x", shape.frame.left - groupFrame.left);
  set_attr(off, "y", shape.frame.top - groupFrame.top);
  pugi::xml_node ext = xfrm.append_child("a:ext");
  // A straight vertical line has left equal to right; its width of 0 is raised to 1 so that the
  // extent is never empty.
  set_attr(ext, "cx", std::max<std::int64_t>(frame_width(shape.frame), 1));
  set_attr(ext, "cy", std::max<std::int64_t>(frame_height(shape.frame), 1));
  append_custom_geometry(ctx, spPr, shape);
  // An unfilled shape says so with a:noFill, while an unstroked one simply gets no a:ln.
  if (shape.filled) {
    append_colour_with_opacity(spPr, shape.fillColor, shape.fillAlpha);
  } else {
    spPr.append_child("a:noFill");
  }
  if (shape.stroked) append_outline(spPr, shape);
  append_text_warp_and_autofit(append_box_body_pr(wsp, "square"));
}

void append_drawing_path_group_inline(EmitContext& ctx, pugi::xml_node parent,
                                      const model::DrawingPathGroup& node) {
  const model::DrawingPathGroupProperties& group = node.properties;
  // Returns before the run is created, so an empty group leaves no trace in the paragraph.
  if (group.shapes.empty()) return;
  pugi::xml_node run = parent.append_child("w:r");
  run.append_child("w:rPr");
  // vmlFallback only decides whether the drawing is wrapped; either way it is written once and
  // takes one id.
  if (group.vmlFallback.empty()) {
    append_group_drawing(ctx, run, group);
    return;
  }
  // Every reader that draws DrawingML groups takes the choice; the VML form the group carries
  // for older ones would double the drawing's size and the cost of opening the document.
  pugi::xml_node choice = run.append_child("mc:AlternateContent").append_child("mc:Choice");
  // Requires names a namespace prefix that has to be in scope on this element; the declaration on
  // the anchor lies below it and does not count.
  set_attr(choice, "Requires", "wps");
  append_group_drawing(ctx, choice, group);
}

}  // namespace razizov::serialize::detail
