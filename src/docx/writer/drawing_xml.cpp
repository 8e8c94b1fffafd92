/*
 * Supplies the arithmetic and the DrawingML fragments from which the drawing writers assemble
 * their frames and shapes. The append helpers add to the end of the node they are given, so the
 * order of the calls is the order of the elements in the output. Those that return a node hand
 * back the place where the caller continues. Box contents return to the flow-block dispatch, and
 * drawing ids come from the counter in the context.
 */
#include "docx/writer/drawing_xml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "docx/writer/flow_dispatch.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

// A mirrored frame, such as left 300 and right 100, still has a width of 200, so extents are never
// negative.
std::int64_t frame_width(const model::RectEmu& frame) {
  return std::abs(frame.right - frame.left);
}

std::int64_t frame_height(const model::RectEmu& frame) {
  return std::abs(frame.bottom - frame.top);
}

std::int64_t clamp_relative_height(std::int64_t value) {
  // The limit is kept in 64 bits, so -5 becomes 0 and 5000000000 becomes 4294967295 instead of
  // wrapping around.
  constexpr std::int64_t kMaxRelativeHeight = std::numeric_limits<std::uint32_t>::max();
  return std::clamp<std::int64_t>(value, 0, kMaxRelativeHeight);
}

std::string format_decimal(double value) {
  // Checked first because printf would write "inf" or "nan", which are not decimals.
  if (!std::isfinite(value)) return "0.000";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

std::string srgb_value(const std::string& color) {
  // Only one '#' is removed and the rest is not checked. "#" alone gives an empty string, so
  // callers that need a colour test the result.
  return !color.empty() && color.front() == '#' ? color.substr(1) : color;
}

// Returns the value before the increment: a counter at 7 gives 7 and is left at 8. Writers sharing
// a context therefore draw from one sequence.
std::int32_t next_drawing_id(EmitContext& ctx) { return ctx.drawingIdCounter++; }

void append_anchor_position(pugi::xml_node anchor, const std::string& horizontalFrom,
                            std::int64_t x, const std::string& verticalFrom, std::int64_t y) {
  // The schema requires this child even when the anchor is placed by the two position elements
  // that follow.
  pugi::xml_node simple = anchor.append_child("wp:simplePos");
  set_attr(simple, "x", "0");
  set_attr(simple, "y", "0");
  pugi::xml_node horizontal = anchor.append_child("wp:positionH");
  set_attr(horizontal, "relativeFrom", horizontalFrom);
  set_text(horizontal.append_child("wp:posOffset"), std::to_string(x));
  pugi::xml_node vertical = anchor.append_child("wp:positionV");
  set_attr(vertical, "relativeFrom", verticalFrom);
  set_text(vertical.append_child("wp:posOffset"), std::to_string(y));
}

void append_anchor_extent(pugi::xml_node anchor, std::int64_t cx, std::int64_t cy) {
  pugi::xml_node extent = anchor.append_child("wp:extent");
  set_attr(extent, "cx", cx);
  set_attr(extent, "cy", cy);
  pugi::xml_node effect = anchor.append_child("wp:effectExtent");
  for (const char* side : {"l", "t", "r", "b"}) set_attr(effect, side, "0");
}

pugi::xml_node append_graphic_data(pugi::xml_node parent, const char* uri, bool declareA) {
  pugi::xml_node graphic = parent.append_child("a:graphic");
  if (declareA) set_attr(graphic, "xmlns:a", ns::kA);
  pugi::xml_node data = graphic.append_child("a:graphicData");
  set_attr(data, "uri", uri);
  return data;
}

pugi::xml_node append_group_graphic(pugi::xml_node frame, std::int64_t id,
                                    const std::string& name, std::int64_t cx, std::int64_t cy) {
  // The frame must already declare a: and wpg:, since nothing here does; the group writers declare
  // them before calling.
  set_attr(frame.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks"),
           "noChangeAspect", "1");
  pugi::xml_node wgp = append_graphic_data(frame, ns::kWpg, false).append_child("wpg:wgp");
  pugi::xml_node cNvPr = wgp.append_child("wpg:cNvPr");
  set_attr(cNvPr, "id", id);
  set_attr(cNvPr, "name", name);
  wgp.append_child("wpg:cNvGrpSpPr");
  pugi::xml_node xfrm = wgp.append_child("wpg:grpSpPr").append_child("a:xfrm");
  pugi::xml_node off = xfrm.append_child("a:off");
  set_attr(off, "x", "0");
  set_attr(off, "y", "0");
  // Equal extent and child extent give a scale of 1, so a child offset of 500 EMU is 500 EMU on
  // the page.
  for (const char* ext_name : {"a:ext", "a:chExt"}) {
    pugi::xml_node ext = xfrm.append_child(ext_name);
    set_attr(ext, "cx", cx);
    set_attr(ext, "cy", cy);
  }
  return wgp;
}

pugi::xml_node append_solid_fill(pugi::xml_node parent, const std::string& color) {
  pugi::xml_node rgb = parent.append_child("a:solidFill").append_child("a:srgbClr");
  // Strips a '#' here as well, so callers may pass either form; an empty colour is not replaced,
  // and the default is the caller's choice.
  set_attr(rgb, "val", srgb_value(color));
  return rgb;
}

void append_preset_geometry(pugi::xml_node spPr, const std::string& preset) {
  pugi::xml_node geometry = spPr.append_child("a:prstGeom");
  set_attr(geometry, "prst", preset);
  geometry.append_child("a:avLst");
}

void append_text_warp_and_autofit(pugi::xml_node bodyPr) {
  pugi::xml_node warp = bodyPr.append_child("a:prstTxWarp");
  set_attr(warp, "prst", "textNoShape");
  warp.append_child("a:avLst");
  bodyPr.append_child("a:noAutofit");
}

// Returns the node so that a caller can add just the warp and autofit children or the full set
// through complete_box_body_pr.
pugi::xml_node append_box_body_pr(pugi::xml_node wsp, const char* wrap) {
  pugi::xml_node bodyPr = wsp.append_child("wps:bodyPr");
  set_attr(bodyPr, "wrap", wrap);
  for (const char* name : {"lIns", "tIns", "rIns", "bIns", "rtlCol"}) set_attr(bodyPr, name, "0");
  return bodyPr;
}

// Expects a node from append_box_body_pr, which has already set the wrap and the insets, and adds
// the warp and autofit children itself.
void complete_box_body_pr(pugi::xml_node bodyPr, const char* vert, const char* anchor) {
  set_attr(bodyPr, "rot", "0");
  set_attr(bodyPr, "spcFirstLastPara", "0");
  set_attr(bodyPr, "vertOverflow", "overflow");
  set_attr(bodyPr, "horzOverflow", "overflow");
  set_attr(bodyPr, "vert", vert);
  set_attr(bodyPr, "numCol", "1");
  set_attr(bodyPr, "spcCol", "0");
  set_attr(bodyPr, "fromWordArt", "0");
  set_attr(bodyPr, "anchor", anchor);
  set_attr(bodyPr, "anchorCtr", "0");
  set_attr(bodyPr, "forceAA", "0");
  set_attr(bodyPr, "compatLnSpc", "1");
  append_text_warp_and_autofit(bodyPr);
}

void append_textbox_blocks(EmitContext& ctx, pugi::xml_node parent,
                           const model::BlockList& blocks) {
  bool written = false;
  for (const auto& block : blocks) {
    // The call stands to the left of the || so that it runs for every block; the other way round,
    // the first block written would stop the later ones from being written.
    if (block) written = append_supported_flow_block(ctx, parent, *block, kEmitAllFlow) || written;
  }
  // A text box holds at least one block.
  if (!written) parent.append_child("w:p");
}

}  // namespace razizov::serialize::detail
