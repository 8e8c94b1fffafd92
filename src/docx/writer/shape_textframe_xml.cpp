/*
 * Writes shapes and text frames as floating boxes, each in a run of its own. Most become a
 * DrawingML wps:wsp in the choice of an mc:AlternateContent; frames marked vertical or VML-only
 * become a v:shape in a w:pict. Ids and stacking values come from the counters behind the
 * EmitContext, which run on through the whole package build. The boxes' inner blocks are written
 * with the same context, so content nested in a box draws on the same counters.
 */
#include "docx/writer/shape_textframe_xml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "docx/model/docx_units.h"
#include "docx/writer/drawing_xml.h"
#include "ooxml/namespaces.h"
#include "docx/writer/vml_path_shape_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

using morvent::conversion::docx::emu_to_points;

// In EMU, 12700 to the point: 9 points, an eighth of an inch.
constexpr std::int64_t kDistFromText = 114300;
// The gap between two automatic stacking values.
constexpr std::int32_t kZOrderStep = 1024;

// The frame's width and height as the run's a:xfrm extent.
void append_box_transform(pugi::xml_node spPr, const model::RectEmu& frame,
                          const std::optional<std::int32_t>& rotation) {
  pugi::xml_node xfrm = spPr.append_child("a:xfrm");
  if (rotation) set_attr(xfrm, "rot", *rotation);
  // The offset is zero because the anchor's position elements place the box; the transform gives
  // only size and rotation.
  pugi::xml_node off = xfrm.append_child("a:off");
  set_attr(off, "x", "0");
  set_attr(off, "y", "0");
  pugi::xml_node ext = xfrm.append_child("a:ext");
  set_attr(ext, "cx", frame_width(frame));
  set_attr(ext, "cy", frame_height(frame));
}

// The fill (none for a line) and the 1-point outline of a preset shape.
void append_fill_and_line(pugi::xml_node spPr, const std::string& geometry,
                          const std::string& fillColor, const std::string& lineColor) {
  // A line has no interior, so it gets no fill element at all. For other shapes the fill has to
  // come before a:ln.
  if (geometry != "line") {
    if (fillColor.empty()) {
      spPr.append_child("a:noFill");
    } else {
      append_solid_fill(spPr, fillColor);
    }
  }
  pugi::xml_node line = spPr.append_child("a:ln");
  if (lineColor.empty()) {
    // An explicit a:noFill overrides the line reference in the shape's style, which could
    // otherwise draw an outline.
    line.append_child("a:noFill");
    return;
  }
  set_attr(line, "w", "12700");
  append_solid_fill(line, lineColor);
}

void append_style_reference(pugi::xml_node style, const char* name, const std::string& index,
                            const std::string& color) {
  pugi::xml_node reference = style.append_child(name);
  // The index is passed as text because a:fontRef takes a name where the other three references
  // take a number.
  set_attr(reference, "idx", index);
  set_attr(reference.append_child("a:schemeClr"), "val", color);
}

void append_shape_style(pugi::xml_node wsp, const model::ShapeStyle& s) {
  pugi::xml_node style = wsp.append_child("wps:style");
  // The schema fixes this order: line, fill, effect, font.
  append_style_reference(style, "a:lnRef", std::to_string(s.lineRefIdx), s.lineRefColor);
  append_style_reference(style, "a:fillRef", std::to_string(s.fillRefIdx), s.fillRefColor);
  append_style_reference(style, "a:effectRef", std::to_string(s.effectRefIdx), s.effectRefColor);
  append_style_reference(style, "a:fontRef", s.fontRefIdx, s.fontRefColor);
}

void append_text_content(EmitContext& ctx, pugi::xml_node wsp, const model::BlockList& blocks) {
  append_textbox_blocks(ctx, wsp.append_child("wps:txbx").append_child("w:txbxContent"), blocks);
}

// The common head of an anchored text box: w:drawing > wp:anchor with the distances.
pugi::xml_node append_box_anchor(pugi::xml_node parent, std::int64_t sideDistance) {
  pugi::xml_node anchor = parent.append_child("w:drawing").append_child("wp:anchor");
  set_attr(anchor, "distT", "0");
  set_attr(anchor, "distB", "0");
  set_attr(anchor, "distL", sideDistance);
  set_attr(anchor, "distR", sideDistance);
  set_attr(anchor, "simplePos", "0");
  return anchor;
}

void set_anchor_stacking(pugi::xml_node anchor, std::int64_t relativeHeight, bool behind) {
  // The value arrives as 64 bits because base plus counter can go beyond the signed 32-bit range:
  // 235675648 + 2147483647 is 2383159295.
  set_attr(anchor, "relativeHeight", clamp_relative_height(relativeHeight));
  set_attr(anchor, "behindDoc", behind ? "1" : "0");
  set_attr(anchor, "locked", "0");
  set_attr(anchor, "layoutInCell", "1");
  set_attr(anchor, "allowOverlap", "1");
}

pugi::xml_node append_alternate_choice(pugi::xml_node run, pugi::xml_node& alternate) {
  alternate = run.append_child("mc:AlternateContent");
  pugi::xml_node choice = alternate.append_child("mc:Choice");
  // The choice applies only for a reader that understands the namespace bound to the prefix wps,
  // so that prefix has to be declared in the part being written.
  set_attr(choice, "Requires", "wps");
  return choice;
}

// Z, then the counter moves one step on (saturating at the largest 32-bit value).
std::int64_t take_z_order(EmitContext& ctx) {
  const std::int64_t z = ctx.zOrderCounter;
  // The sum is formed in 64 bits and then capped, so the cast cannot overflow. From the initial
  // 0x0F000000 (251658240) the first call returns that value and leaves 251659264. Once the cap is
  // reached, further boxes share one value.
  ctx.zOrderCounter = static_cast<std::int32_t>(
      std::min<std::int64_t>(z + kZOrderStep, std::numeric_limits<std::int32_t>::max()));
  return z;
}

bool in_footer_part(const EmitContext& ctx) {
  return ctx.ownerPart.find("word/footer") != std::string::npos;
}

std::string general_number(double value) {
  char buffer[64];
  // Six significant digits without trailing zeros: 72.0 becomes "72" and 72.25 stays "72.25".
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// The DrawingML text direction of the box's lines.
const char* drawing_text_flow(model::TextFrameFlow flow) {
  switch (flow) {
    case model::TextFrameFlow::kUpward:
      return "vert270";
    case model::TextFrameFlow::kDownward:
      return "vert";
    case model::TextFrameFlow::kHorizontal:
      break;
  }
  return "horz";
}

std::string vml_frame_style(const model::TextFrame& frame) {
  const bool to_paragraph = frame.verticalRelativeTo == 1;
  const double left = emu_to_points(static_cast<std::int32_t>(frame.frame.left));
  const double top = emu_to_points(static_cast<std::int32_t>(frame.frame.top));
  std::string style = "position:absolute;";
  style += "margin-left:" + general_number(std::fabs(left)) + "pt;";
  // Relative to a paragraph the top keeps its sign, so the frame can start above it; relative to
  // the page the absolute value is used. A top of -12700 EMU gives -1pt in the first case and 1pt
  // in the second.
  style += "margin-top:" + general_number(to_paragraph ? top : std::fabs(top)) + "pt;";
  style += "width:" +
           general_number(emu_to_points(static_cast<std::int32_t>(frame_width(frame.frame)))) + "pt;";
  style += "height:" +
           general_number(emu_to_points(static_cast<std::int32_t>(frame_height(frame.frame)))) +
           "pt;";
  style += "mso-position-horizontal-relative:page;";
  style += std::string("mso-position-vertical-relative:") + (to_paragraph ? "paragraph" : "page") +
           ";";
  if (frame.rotation) {
    char buffer[64];
    // DrawingML angles are in 60000ths of a degree while VML takes degrees: 5400000 gives
    // "90.0000". The remainder drops whole turns, so 21600000 gives 0.
    std::snprintf(buffer, sizeof buffer, "%.4f", std::fmod(*frame.rotation / 60000.0, 360.0));
    style += std::string("rotation:") + buffer + ";";
  }
  return style + "z-index:251675648";
}

}  // namespace

void append_shape_inline(EmitContext& ctx, pugi::xml_node parent, const model::Shape& shape) {
  pugi::xml_node run = parent.append_child("w:r");
  run.append_child("w:rPr");
  pugi::xml_node alternate;
  pugi::xml_node anchor = append_box_anchor(append_alternate_choice(run, alternate), kDistFromText);
  // Places the shape behind the text. Its order is spread by the automatic step: order 2 gives
  // 251658240 + 2048 = 251660288. The shared counter is neither read nor moved.
  set_anchor_stacking(anchor, std::int64_t{shape.zOrder} * kZOrderStep + 251658240, true);
  // From here on the calls follow the child order of wp:anchor: position, extent, wrapping,
  // wp:docPr, frame properties, graphic. Word can refuse a file that breaks it.
  append_anchor_position(anchor, "column", shape.frame.left, "paragraph", shape.frame.top);
  append_anchor_extent(anchor, frame_width(shape.frame), frame_height(shape.frame));
  anchor.append_child("wp:wrapNone");
  pugi::xml_node docPr = anchor.append_child("wp:docPr");
  set_attr(docPr, "id", next_drawing_id(ctx));
  set_attr(docPr, "name", shape.geometry);
  anchor.append_child("wp:cNvGraphicFramePr");
  pugi::xml_node wsp = append_graphic_data(anchor, ns::kWps, true).append_child("wps:wsp");
  wsp.append_child("wps:cNvSpPr");
  // Within wps:wsp the order is fixed too: shape properties, style, text, and the body properties
  // at the end.
  pugi::xml_node spPr = wsp.append_child("wps:spPr");
  append_box_transform(spPr, shape.frame, std::nullopt);
  append_preset_geometry(spPr, shape.geometry);
  append_fill_and_line(spPr, shape.geometry, shape.fillColor, shape.lineColor);
  append_shape_style(wsp, shape.style);
  append_text_content(ctx, wsp, shape.blocks);
  complete_box_body_pr(append_box_body_pr(wsp, "square"), "horz", "ctr");
}

void append_text_frame_inline(EmitContext& ctx, pugi::xml_node parent,
                              const model::TextFrame& frame) {
  const bool footer = in_footer_part(ctx);
  // Taken before the choice between the two forms, so a VML frame also uses up a drawing id and
  // the ids in the drawings can have gaps.
  const std::int32_t id = next_drawing_id(ctx);
  pugi::xml_node run = parent.append_child("w:r");
  run.append_child("w:rPr");
  // These frames have no DrawingML form here; the empty w:rPr is already in place, so the w:pict
  // follows it in the same run.
  if (frame.vertical || frame.vmlOnly) {
    append_text_frame_vml_shape(ctx, run, frame);
    return;
  }
  pugi::xml_node alternate;
  pugi::xml_node anchor =
      append_box_anchor(append_alternate_choice(run, alternate), footer ? 0 : kDistFromText);
  // Footer frames lie behind the text, whatever stacking value the frame holds. Elsewhere a given
  // value is used as it is and does not move the counter. The two automatic cases add different
  // bases to it: with the initial counter a footer frame gets 487333888 and another frame
  // 261898240.
  if (footer) {
    set_anchor_stacking(anchor, 235675648 + take_z_order(ctx), true);
  } else if (frame.zOrder) {
    set_anchor_stacking(anchor, *frame.zOrder, false);
  } else {
    set_anchor_stacking(anchor, 10240000 + take_z_order(ctx), false);
  }
  // With zeroOffsets the box sits at the origin of the page or paragraph it is measured from, and
  // its stored left and top are ignored; the size still comes from the frame.
  const bool zero = frame.zeroOffsets;
  append_anchor_position(anchor, "page", zero ? 0 : frame.frame.left,
                         frame.verticalRelativeTo == 1 ? "paragraph" : "page",
                         zero ? 0 : frame.frame.top);
  append_anchor_extent(anchor, frame_width(frame.frame), frame_height(frame.frame));
  anchor.append_child("wp:wrapNone");
  const std::string textbox_name = "Textbox " + std::to_string(id);
  pugi::xml_node docPr = anchor.append_child("wp:docPr");
  set_attr(docPr, "id", id);
  set_attr(docPr, "name", footer ? textbox_name : std::string("rect"));
  pugi::xml_node frame_pr = anchor.append_child("wp:cNvGraphicFramePr");
  if (footer) frame_pr.append_child("a:graphicFrameLocks");
  pugi::xml_node wsp = append_graphic_data(anchor, ns::kWps, true).append_child("wps:wsp");
  // In a footer the shape repeats the id and name of wp:docPr and is marked as a text box.
  // wps:cNvPr has to stand before wps:cNvSpPr.
  if (footer) {
    pugi::xml_node cNvPr = wsp.append_child("wps:cNvPr");
    set_attr(cNvPr, "id", id);
    set_attr(cNvPr, "name", textbox_name);
    set_attr(wsp.append_child("wps:cNvSpPr"), "txBox", "1");
  } else {
    wsp.append_child("wps:cNvSpPr");
  }
  pugi::xml_node spPr = wsp.append_child("wps:spPr");
  append_box_transform(spPr, frame.frame, frame.rotation);
  append_preset_geometry(spPr, "rect");
  // In a footer the box has neither fill, outline nor style reference; the frame's colours are not
  // used there. Other frames take their references from a default ShapeStyle and their colours
  // from the frame.
  if (!footer) {
    append_fill_and_line(spPr, "rect", frame.fillColor, frame.lineColor);
    append_shape_style(wsp, model::ShapeStyle{});
  }
  append_text_content(ctx, wsp, frame.blocks);
  // The conditional binds more loosely than the ||, so a footer frame wraps its text to the box
  // width even when wrapSquare is off.
  pugi::xml_node bodyPr = append_box_body_pr(wsp, frame.wrapSquare || footer ? "square" : "none");
  if (footer) {
    // Word keeps the box at its given size however much text it holds. The return leaves out the
    // flow and the top alignment that other frames get.
    bodyPr.append_child("a:noAutofit");
    return;
  }
  // No VML fallback: every reader of text boxes in DrawingML takes the choice, and a fallback
  // would hold the frame's text a second time.
  complete_box_body_pr(bodyPr, drawing_text_flow(frame.flow), "t");
}

void append_text_frame_vml_shape(EmitContext& ctx, pugi::xml_node parent,
                                 const model::TextFrame& frame) {
  pugi::xml_node shape = parent.append_child("w:pict").append_child("v:shape");
  // The counter is a reference into the state of the whole build, so shape ids do not repeat
  // between the body and the header or footer parts. Its initial value makes the first id
  // "_x0000_s1026".
  const std::string id = "_x0000_s" + std::to_string(ctx.vmlShapeCounter++);
  set_attr(shape, "id", id);
  set_attr(shape, "o:spid", id);
  set_attr(shape, "o:spt", "202");
  set_attr(shape, "type", "#_x0000_t202");
  set_attr(shape, "style", vml_frame_style(frame));
  set_attr(shape, "coordsize", "21600,21600");
  if (!frame.fillColor.empty()) set_attr(shape, "fillcolor", frame.fillColor);
  // Both switches are written out because VML fills and strokes a shape by default; leaving them
  // off would give a frame without colours a white fill and a black outline.
  set_attr(shape, "filled", frame.fillColor.empty() ? "false" : "true");
  set_attr(shape, "stroked", frame.lineColor.empty() ? "false" : "true");
  if (!frame.lineColor.empty()) {
    set_attr(shape.append_child("v:stroke"), "color", normalize_hex_color(frame.lineColor));
  }
  pugi::xml_node textbox = shape.append_child("v:textbox");
  set_attr(textbox, "inset", "0,0,0,0");
  // The vertical mark comes before the flow, so a frame that has both is laid out as vertical
  // ideographic text. Upward text needs two properties, as layout-flow alone gives only the
  // downward direction. Horizontal text gets no style.
  if (frame.vertical) {
    set_attr(textbox, "style", "layout-flow:vertical-ideographic");
  } else if (frame.flow == model::TextFrameFlow::kUpward) {
    set_attr(textbox, "style", "layout-flow:vertical;mso-layout-flow-alt:bottom-to-top");
  } else if (frame.flow == model::TextFrameFlow::kDownward) {
    set_attr(textbox, "style", "layout-flow:vertical");
  }
  append_textbox_blocks(ctx, textbox.append_child("w:txbxContent"), frame.blocks);
  set_attr(shape.append_child("w10:wrap"), "type", "none");
}

}  // namespace razizov::serialize::detail
