/*
 * Writes a drawing group as one run with a w:drawing, inline or anchored, whose children are
 * pictures, path shapes and text boxes. The entry point builds the frame, extent, wrap and
 * wp:docPr in the order the schema fixes, then the content step opens the wpg:wgp and picks a
 * writer by the type each child holds. Frame, group and children take their ids from one counter
 * in the context. Text boxes lead back into the flow writers through their blocks.
 */
#include "docx/writer/drawing_group_xml.h"

#include <string>

#include "docx/writer/drawing_path_group_xml.h"
#include "docx/writer/drawing_xml.h"
#include "docx/writer/image_xml.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

using model::DrawingGroupPicture;
using model::DrawingGroupProperties;
using model::DrawingGroupTextBox;

// Declared on the frame so that the prefixes used below it resolve whatever the part's root
// declares; each picture declares pic: for itself.
void declare_group_namespaces(pugi::xml_node frame) {
  set_attr(frame, "xmlns:a", ns::kA);
  set_attr(frame, "xmlns:r", ns::kR);
  set_attr(frame, "xmlns:wpg", ns::kWpg);
  set_attr(frame, "xmlns:wps", ns::kWps);
}

pugi::xml_node append_inline_frame(pugi::xml_node drawing) {
  pugi::xml_node frame = drawing.append_child("wp:inline");
  for (const char* name : {"distT", "distB", "distL", "distR"}) set_attr(frame, name, "0");
  declare_group_namespaces(frame);
  return frame;
}

// Only the schema's wrapText values are written; any other text wraps on both sides.
const char* wrap_text(const std::string& wrap) {
  for (const char* value : {"bothSides", "left", "right", "largest"}) {
    if (wrap == value) return value;
  }
  return "bothSides";
}

// An empty wrap means top and bottom, not none. Other text ends as a square wrap: "left" keeps its
// side, while "tight" becomes wrapSquare with bothSides.
void append_wrap(pugi::xml_node anchor, const std::string& wrap) {
  if (wrap == "none" || wrap == "null") {
    anchor.append_child("wp:wrapNone");
  } else if (wrap.empty() || wrap == "topBottom") {
    anchor.append_child("wp:wrapTopAndBottom");
  } else {
    set_attr(anchor.append_child("wp:wrapSquare"), "wrapText", wrap_text(wrap));
  }
}

pugi::xml_node append_anchor_frame(pugi::xml_node drawing, const DrawingGroupProperties& group) {
  pugi::xml_node anchor = drawing.append_child("wp:anchor");
  for (const char* name : {"distT", "distB", "distL", "distR"}) set_attr(anchor, name, "0");
  set_attr(anchor, "allowOverlap", group.allowOverlap ? "1" : "0");
  set_attr(anchor, "layoutInCell", group.layoutInCell ? "1" : "0");
  set_attr(anchor, "locked", "0");
  set_attr(anchor, "behindDoc", group.behindDoc ? "1" : "0");
  // With this attribute at 0, readers place the frame by wp:positionH and wp:positionV and ignore
  // the wp:simplePos point.
  set_attr(anchor, "simplePos", "0");
  set_attr(anchor, "relativeHeight", clamp_relative_height(group.relativeHeight));
  declare_group_namespaces(anchor);
  append_anchor_position(anchor, group.horizontalRelativeFrom, group.frame.left,
                         group.verticalRelativeFrom, group.frame.top);
  return anchor;
}

// Offsets are taken from the group's corner: a group at left 1000 and a child at left 1500 give x
// 500, and a child that starts before the group gets a negative value. The rotation is written
// unconverted, and one of 0 still produces the attribute.
void append_child_transform(pugi::xml_node spPr, const model::RectEmu& group,
                            const model::RectEmu& child,
                            const std::optional<std::int32_t>& rotation) {
  pugi::xml_node xfrm = spPr.append_child("a:xfrm");
  if (rotation) set_attr(xfrm, "rot", *rotation);
  pugi::xml_node off = xfrm.append_child("a:off");
  set_attr(off, "x", child.left - group.left);
  set_attr(off, "y", child.top - group.top);
  pugi::xml_node ext = xfrm.append_child("a:ext");
  set_attr(ext, "cx", frame_width(child));
  set_attr(ext, "cy", frame_height(child));
}

// An empty colour means no paint, written as an explicit a:noFill. A colour that is only "#" is
// not empty but leaves nothing after stripping, so it is painted black.
void append_box_paint(pugi::xml_node parent, const std::string& color) {
  if (color.empty()) {
    parent.append_child("a:noFill");
    return;
  }
  const std::string value = srgb_value(color);
  append_solid_fill(parent, value.empty() ? "000000" : value);
}

void append_text_box_child(EmitContext& ctx, pugi::xml_node wgp, const model::RectEmu& group,
                           const DrawingGroupTextBox& box, std::int32_t id) {
  pugi::xml_node wsp = wgp.append_child("wps:wsp");
  pugi::xml_node cNvPr = wsp.append_child("wps:cNvPr");
  set_attr(cNvPr, "id", id);
  set_attr(cNvPr, "name", "Textbox " + std::to_string(id));
  set_attr(wsp.append_child("wps:cNvSpPr"), "txBox", "1");
  pugi::xml_node spPr = wsp.append_child("wps:spPr");
  append_child_transform(spPr, group, box.frame, box.rotation);
  append_preset_geometry(spPr, "rect");
  append_box_paint(spPr, box.fillColor);
  // The same choice inside a:ln decides the outline, so a box without a line colour has no visible
  // border.
  append_box_paint(spPr.append_child("a:ln"), box.lineColor);
  // The content goes before the body properties because the schema puts wps:txbx ahead of
  // wps:bodyPr. Drawings nested in these blocks draw further ids from the counter; this box
  // already holds its own.
  append_textbox_blocks(ctx, wsp.append_child("wps:txbx").append_child("w:txbxContent"),
                        box.blocks);
  complete_box_body_pr(append_box_body_pr(wsp, "square"), box.vertical ? "eaVert" : "horz", "t");
}

// Called between a:blip and a:stretch, where the schema expects a:srcRect. One non-zero side is
// enough to write all four, and the numbers go out unconverted: 25000 is a quarter of the picture
// in a:srcRect's thousandths of a percent.
void append_crop(pugi::xml_node blipFill, const DrawingGroupPicture& picture) {
  if (picture.cropLeft == 0 && picture.cropTop == 0 && picture.cropRight == 0 && picture.cropBottom == 0) return;
  pugi::xml_node crop = blipFill.append_child("a:srcRect");
  set_attr(crop, "l", picture.cropLeft);
  set_attr(crop, "t", picture.cropTop);
  set_attr(crop, "r", picture.cropRight);
  set_attr(crop, "b", picture.cropBottom);
}

void append_picture_child(EmitContext& ctx, pugi::xml_node wgp, const model::RectEmu& group,
                          const DrawingGroupPicture& picture, std::int32_t id) {
  // Registered against the part being written, since r:embed is looked up in that part's own
  // relationships.
  const std::string rid = register_image_part(ctx.package, ctx.ownerPart, ctx.relationshipCounter,
                                              ctx.imageCounter, picture.bytes, picture.extension);
  pugi::xml_node pic = wgp.append_child("pic:pic");
  set_attr(pic, "xmlns:pic", ns::kPic);
  pugi::xml_node nv = pic.append_child("pic:nvPicPr");
  pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
  set_attr(cNvPr, "id", id);
  set_attr(cNvPr, "name", picture.name.empty() ? "Image " + std::to_string(id) : picture.name);
  if (!picture.description.empty()) set_attr(cNvPr, "descr", picture.description);
  nv.append_child("pic:cNvPicPr");
  pugi::xml_node blipFill = pic.append_child("pic:blipFill");
  pugi::xml_node blip = blipFill.append_child("a:blip");
  set_attr(blip, "r:embed", rid);
  set_attr(blip, "cstate", "print");
  append_crop(blipFill, picture);
  blipFill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node spPr = pic.append_child("pic:spPr");
  // Pictures pass no rotation, so their transform has no rot attribute.
  append_child_transform(spPr, group, picture.frame, std::nullopt);
  append_preset_geometry(spPr, "rect");
}

void append_group_content(EmitContext& ctx, pugi::xml_node frame,
                          const DrawingGroupProperties& group, const std::string& name) {
  // Taken after the id of wp:docPr. If the counter stands at 5, the frame gets 5, this group 6 and
  // the first child 7.
  const std::int32_t group_id = next_drawing_id(ctx);
  pugi::xml_node wgp = append_group_graphic(frame, group_id, name, frame_width(group.frame),
                                            frame_height(group.frame));
  for (const model::DrawingGroupChild& child : group.children) {
    const std::int32_t id = next_drawing_id(ctx);
    if (const auto* picture = std::get_if<DrawingGroupPicture>(&child)) {
      append_picture_child(ctx, wgp, group.frame, *picture, id);
    } else if (const auto* shape = std::get_if<model::DrawingPathShapeProperties>(&child)) {
      append_drawing_path_shape_child(ctx, wgp, group.frame, *shape, id);
    } else {
      // The last case relies on the variant having just three types; std::get would throw for a
      // fourth one.
      append_text_box_child(ctx, wgp, group.frame, std::get<DrawingGroupTextBox>(child), id);
    }
  }
}

}  // namespace

void append_drawing_group_inline(EmitContext& ctx, pugi::xml_node parent,
                                 const model::DrawingGroup& node) {
  const DrawingGroupProperties& group = node.properties;
  // Tested before anything is appended, so a refused group leaves no empty run behind and uses no
  // id.
  if (!model::drawing_group_is_serializable(group)) return;
  pugi::xml_node run = parent.append_child("w:r");
  run.append_child("w:rPr");
  pugi::xml_node drawing = run.append_child("w:drawing");
  // Only mode 1 is inline; every other value gives an anchored frame.
  const bool inline_form = group.inlineMode == 1;
  pugi::xml_node frame =
      inline_form ? append_inline_frame(drawing) : append_anchor_frame(drawing, group);
  append_anchor_extent(frame, frame_width(group.frame), frame_height(group.frame));
  // Wrapping exists only for anchors, and its element has to stand between the extent and
  // wp:docPr.
  if (!inline_form) append_wrap(frame, group.wrap);
  const std::int32_t id = next_drawing_id(ctx);
  // An unnamed group is named after its frame id, for example "Group 5", and the wpg:wgp inside
  // repeats that name although its own id differs.
  const std::string name = group.name.empty() ? "Group " + std::to_string(id) : group.name;
  pugi::xml_node docPr = frame.append_child("wp:docPr");
  set_attr(docPr, "id", id);
  set_attr(docPr, "name", name);
  if (!group.description.empty()) set_attr(docPr, "descr", group.description);
  append_group_content(ctx, frame, group, name);
}

}  // namespace razizov::serialize::detail
