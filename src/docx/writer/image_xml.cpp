/*
 * Stores a picture's bytes as a media part and writes the run with the DrawingML that shows it.
 * Registration comes first because the relationship id it returns is what the blip embeds. The
 * frame is then either inline or anchored, the anchored form adding position, stacking and text
 * wrapping around the shared size, name and graphic elements. Relationship, image and drawing
 * counters all come from the context, so successive pictures draw on the same sequences.
 */
#include "docx/writer/image_xml.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

#include "ooxml/ooxml_names.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_util.h"
#include "model/vel_logger.h"

namespace razizov::serialize::detail {

namespace {

constexpr const char* kPathFallbackDescr = "morvent-path-visual-fallback";

std::string lower_case(std::string text) {
  // The cast matters: tolower is undefined for a negative char other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Content type of a media extension (lower case); every extension gets one, so no media
// part is left without a type.
const char* media_content_type(std::string_view extension) {
  struct Entry {
    std::string_view extension;
    const char* type;
  };
  static constexpr Entry kTypes[] = {
      {"png", "image/png"},   {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},
      {"bmp", "image/bmp"},   {"gif", "image/gif"},   {"tif", "image/tiff"},
      {"tiff", "image/tiff"}, {"wmf", "image/x-wmf"}, {"emf", "image/x-emf"},
      {"webp", "image/webp"},
  };
  for (const Entry& entry : kTypes) {
    if (entry.extension == extension) return entry.type;
  }
  return "application/octet-stream";
}

// "header3/" for word/header3.xml, "footer10/" for word/footer10.xml, else empty.
std::string media_sub_folder(const std::string& ownerPart) {
  for (std::string_view stem : {"header", "footer"}) {
    const std::string prefix = "word/" + std::string(stem);
    const std::size_t at = ownerPart.find(prefix);
    if (at == std::string::npos) continue;
    // For "word/header3.xml" the prefix is 11 characters and the digit scan ends at 12, so
    // substr(5, 7) yields "header3". At least one digit is required; "word/document.xml" matches
    // neither stem and gets no folder.
    std::size_t end = at + prefix.size();
    while (end < ownerPart.size() && std::isdigit(static_cast<unsigned char>(ownerPart[end])))
      ++end;
    if (end > at + prefix.size()) return ownerPart.substr(at + 5, end - at - 5) + "/";
  }
  return {};
}

std::int64_t clamp_to(std::int64_t value, std::int64_t low, std::int64_t high) {
  return std::clamp(value, low, high);
}

// Offsets and polygon coordinates go through this to fit a signed 32-bit integer: 3000000000
// becomes 2147483647 instead of wrapping to a negative number.
std::int64_t clamp_int32(std::int64_t value) {
  return clamp_to(value, std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max());
}

// The explicit relative height, else 251658240 + 1024 per z step, kept within unsignedInt.
std::int64_t relative_height(const model::Image& image) {
  constexpr std::int64_t kBase = 251658240;
  constexpr std::int64_t kStep = 1024;
  // zIndex 2 gives 251658240 + 2048 = 251660288, and a negative index falls below the base. The
  // clamp also turns a negative explicit height into 0.
  const std::int64_t value = image.hasRelativeHeight
                                 ? image.relativeHeight
                                 : kBase + static_cast<std::int64_t>(image.zIndex) * kStep;
  return clamp_to(value, 0, std::numeric_limits<std::uint32_t>::max());
}

void append_anchor_attributes(pugi::xml_node anchor, const model::Image& image) {
  // Zero tells the reader to use positionH and positionV rather than the wp:simplePos point.
  set_attr(anchor, "simplePos", "0");
  set_attr(anchor, "relativeHeight", relative_height(image));
  // The attribute is the inverse of the model's flag.
  set_attr(anchor, "behindDoc", image.inFrontOfText ? "0" : "1");
  set_attr(anchor, "locked", "0");
  set_attr(anchor, "layoutInCell", "0");
  set_attr(anchor, "allowOverlap", "1");
}

void append_position(pugi::xml_node anchor, const char* name, const char* relativeFrom,
                     std::int64_t offset) {
  pugi::xml_node node = anchor.append_child(name);
  set_attr(node, "relativeFrom", relativeFrom);
  set_text(node.append_child("wp:posOffset"), std::to_string(clamp_int32(offset)));
}

void append_anchor_position(pugi::xml_node anchor, const model::Image& image) {
  // The schema requires this element even though the simplePos attribute switches it off.
  pugi::xml_node simple = anchor.append_child("wp:simplePos");
  set_attr(simple, "x", "0");
  set_attr(simple, "y", "0");
  append_position(anchor, "wp:positionH", "page", image.hasPageOffset ? image.pageOffsetX : 0);
  // The paragraph offset takes precedence over the page offset, and zero serves when neither
  // applies. The same flag picks relativeFrom below, so the number and its origin stay matched;
  // the horizontal position is measured from the page in either case.
  const std::int64_t y = image.verticalFromParagraph ? image.paragraphOffsetY
                         : image.hasPageOffset       ? image.pageOffsetY
                                                     : 0;
  append_position(anchor, "wp:positionV", image.verticalFromParagraph ? "paragraph" : "page", y);
}

void append_point(pugi::xml_node polygon, const char* name, std::int64_t x, std::int64_t y) {
  pugi::xml_node node = polygon.append_child(name);
  set_attr(node, "x", clamp_int32(x));
  set_attr(node, "y", clamp_int32(y));
}

void append_wrap_polygon(pugi::xml_node wrap, const model::Image& image) {
  model::RectEmu r = image.wrapPolygonRect;
  // Without a stored rectangle the picture's own box is used: offset (100, 200) with size 300 by
  // 400 gives left 100, top 200, right 400, bottom 600.
  if (!image.hasWrapPolygonRect) {
    r.left = image.hasPageOffset ? image.pageOffsetX : 0;
    r.top = image.hasPageOffset ? image.pageOffsetY : 0;
    r.right = r.left + image.cx;
    r.bottom = r.top + image.cy;
  }
  pugi::xml_node polygon = wrap.append_child("wp:wrapPolygon");
  set_attr(polygon, "edited", "0");
  // The outline runs down the left edge, along the bottom, up the right edge and back; the last
  // point repeats the start to close it.
  append_point(polygon, "wp:start", r.left, r.top);
  append_point(polygon, "wp:lineTo", r.left, r.bottom);
  append_point(polygon, "wp:lineTo", r.right, r.bottom);
  append_point(polygon, "wp:lineTo", r.right, r.top);
  append_point(polygon, "wp:lineTo", r.left, r.top);
}

// wrapText takes only the schema's values; any other text wraps on both sides.
const char* wrap_text_value(const std::string& wrap) {
  for (const char* value : {"bothSides", "left", "right", "largest"}) {
    if (wrap == value) return value;
  }
  return "bothSides";
}

void append_wrap(pugi::xml_node anchor, const model::Image& image) {
  // The text "null" means no wrapping, while an empty string means text above and below only.
  // Anything else except "wrapTight" becomes a square wrap, so "left" gives wrapSquare with
  // wrapText "left".
  if (image.wrap == "null") {
    anchor.append_child("wp:wrapNone");
  } else if (image.wrap == "wrapTight") {
    pugi::xml_node tight = anchor.append_child("wp:wrapTight");
    set_attr(tight, "wrapText", "bothSides");
    append_wrap_polygon(tight, image);
  } else if (image.wrap.empty()) {
    anchor.append_child("wp:wrapTopAndBottom");
  } else {
    set_attr(anchor.append_child("wp:wrapSquare"), "wrapText", wrap_text_value(image.wrap));
  }
}

// "Picture N", N the picture's number among the package's media: neutral of any language.
std::string picture_name(std::int32_t number) { return "Picture " + std::to_string(number); }

// The id attribute must be a number, so "rId12" becomes "12", and an id without digits falls back
// to "1".
std::string digits_of(const std::string& id) {
  std::string digits;
  for (char c : id) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  return digits.empty() ? "1" : digits;
}

void append_graphic(pugi::xml_node frame, const model::Image& image, const std::string& rid,
                    const std::string& name) {
  pugi::xml_node graphic = frame.append_child("a:graphic");
  // The namespaces are declared on the elements that use them, so the drawing does not depend on
  // what the part's root declares.
  set_attr(graphic, "xmlns:a", ns::kA);
  pugi::xml_node data = graphic.append_child("a:graphicData");
  set_attr(data, "uri", ns::kPic);
  pugi::xml_node pic = data.append_child("pic:pic");
  set_attr(pic, "xmlns:pic", ns::kPic);
  pugi::xml_node nv = pic.append_child("pic:nvPicPr");
  pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
  set_attr(cNvPr, "id", digits_of(rid));
  set_attr(cNvPr, "name", name);
  if (image.pathVisualFallback) set_attr(cNvPr, "descr", kPathFallbackDescr);
  set_attr(nv.append_child("pic:cNvPicPr").append_child("a:picLocks"), "noChangeAspect", "1");
  pugi::xml_node fill = pic.append_child("pic:blipFill");
  // This must be the id registered on the part that holds the drawing, since r:embed is looked up
  // in that part's own relationships.
  set_attr(fill.append_child("a:blip"), "r:embed", rid);
  fill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node spPr = pic.append_child("pic:spPr");
  pugi::xml_node xfrm = spPr.append_child("a:xfrm");
  pugi::xml_node off = xfrm.append_child("a:off");
  set_attr(off, "x", "0");
  set_attr(off, "y", "0");
  pugi::xml_node ext = xfrm.append_child("a:ext");
  // The same size as wp:extent in the frame, so the picture fills its frame without a second
  // scaling.
  set_attr(ext, "cx", image.cx);
  set_attr(ext, "cy", image.cy);
  pugi::xml_node geometry = spPr.append_child("a:prstGeom");
  set_attr(geometry, "prst", "rect");
  geometry.append_child("a:avLst");
}

void append_drawing_frame(EmitContext& ctx, pugi::xml_node drawing, const model::Image& image,
                          const std::string& rid, std::int32_t number) {
  // Placement 1 floats; every other value is written inline.
  const bool anchored = image.placement == 1;
  pugi::xml_node frame = drawing.append_child(anchored ? "wp:anchor" : "wp:inline");
  set_attr(frame, "xmlns:wp", ns::kWp);
  set_attr(frame, "xmlns:a", ns::kA);
  set_attr(frame, "xmlns:r", ns::kR);
  for (const char* side : {"distT", "distB", "distL", "distR"}) set_attr(frame, side, "0");
  // The schema orders an anchor's children as positions, extent, effect extent, wrap, docPr and
  // graphic. That is why the anchored-only steps sit in two places around the shared ones.
  if (anchored) {
    append_anchor_attributes(frame, image);
    append_anchor_position(frame, image);
  }
  pugi::xml_node extent = frame.append_child("wp:extent");
  set_attr(extent, "cx", image.cx);
  set_attr(extent, "cy", image.cy);
  pugi::xml_node effect = frame.append_child("wp:effectExtent");
  for (const char* side : {"l", "t", "r", "b"}) set_attr(effect, side, "0");
  if (anchored) append_wrap(frame, image);
  pugi::xml_node docPr = frame.append_child("wp:docPr");
  // Taken from the context's running counter, so drawings written one after another get different
  // ids.
  set_attr(docPr, "id", ctx.drawingIdCounter++);
  const std::string name = picture_name(number);
  set_attr(docPr, "name", name);
  if (image.pathVisualFallback) set_attr(docPr, "descr", kPathFallbackDescr);
  set_attr(frame.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks"),
           "noChangeAspect", "1");
  append_graphic(frame, image, rid, name);
}

}  // namespace

// Both counters are advanced in the caller's storage. For owner "word/header2.xml", counter 3 and
// extension "PNG" it returns "rId3", stores "word/media/header2/rId3.png" and relates it to the
// owner as "media/header2/rId3.png".
std::string register_image_part(opc::Package& package, const std::string& ownerPart,
                                std::int32_t& relationshipCounter, std::int32_t& imageCounter,
                                const std::vector<std::uint8_t>& bytes,
                                const std::string& extension) {
  const std::string id = "rId" + std::to_string(relationshipCounter++);
  // Lower case is needed for the content type table, which compares exactly. An empty extension is
  // taken as png without looking at the bytes.
  const std::string ext = extension.empty() ? "png" : lower_case(extension);
  ++imageCounter;
  // File names come from relationship ids, which restart at 1 in each header and footer part; the
  // subfolder keeps rId1 of header1 apart from rId1 of header2.
  const std::string target = "media/" + media_sub_folder(ownerPart) + id + "." + ext;
  package.addDefaultContentType(ext, media_content_type(ext));
  package.addPart(opc::Part{"word/" + target, bytes, ""});
  package.addPartRelationship(ownerPart, opc::Relationship{id, opc::kRelImage, target, false});
  return id;
}

void append_image_inline(EmitContext& ctx, pugi::xml_node parent, const model::Image& image) {
  // Leaving before registration means no counter moves and no run, part or relationship is made
  // for the picture.
  if (image.bytes.empty()) {
    morvent::log_format(morvent::kLogError, "docx: a picture in {} has no image data; left out",
                        ctx.ownerPart);
    return;
  }
  // Read before registration, which advances the counter: at 4 the picture is named "Picture 4"
  // and the counter goes on to 5.
  const std::int32_t number = ctx.imageCounter;
  const std::string rid = register_image_part(ctx.package, ctx.ownerPart, ctx.relationshipCounter,
                                              ctx.imageCounter, image.bytes, image.extension);
  pugi::xml_node run = parent.append_child("w:r");
  pugi::xml_node rPr = run.append_child("w:rPr");
  // A baseline shift applies only to a picture in the line of text; an anchored one gets its place
  // from its offsets. The properties element is created before the drawing because w:rPr has to
  // come first in a run.
  if (image.placement != 1 && image.baselineShift != 0) {
    set_attr(rPr.append_child("w:position"), "w:val", image.baselineShift);
  }
  append_drawing_frame(ctx, run.append_child("w:drawing"), image, rid, number);
}

}  // namespace razizov::serialize::detail
