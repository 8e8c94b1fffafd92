/*
 * Creates the skeleton of a slide, hands out shape ids and names, and writes a text object as a
 * text box. Construction sets up the shape tree to which later shapes are appended. Adding a text
 * runs in a fixed order: settle the rotation, work out the frame, fit the text to the final width,
 * then write the shape and its lines. The free helpers for spacing, transforms and geometry also
 * serve the picture and table code.
 */
#include "writers/presentation/pptx_slide_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "model/rotation_tolerance.h"
#include "ooxml/xml_declaration.h"
#include "writers/presentation/pptx_namespaces.h"
#include "writers/presentation/pptx_units.h"

namespace velppt {

namespace {

using nimbel::common::TextObject;

constexpr float kMaxAngle = 6.2657313f;  // 359 degrees in radians
constexpr float kPi = 3.1415925f;
constexpr float kMinRotatedFontSize = 7.0f;
constexpr float kSingleLineWidening = 1.02f;
constexpr float kRotatedWidthPadding = 3.0f;  // points
constexpr int kMaxSpacing = 158400;           // largest "a:spcPts" value

float max_line_height(const TextObject& text) {
  float height = 0.0f;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) height = std::max(height, span.style.line_height);
  }
  return height;
}

// The text's angle in degrees as the box is turned; 0 for upright text. Updates the object.
float resolve_rotation(TextObject& text, bool& rotated) {
  float angle = text.rotation;
  // The object's own angle wins unless it is near zero; then the first line's angle is taken over.
  // The text must have at least one line.
  if (std::fabs(angle) < nimbel::common::kRotationTolerance &&
      std::fabs(text.lines.front().rotation) > nimbel::common::kRotationTolerance) {
    angle = text.lines.front().rotation;
    text.rotation = angle;
  }
  rotated = std::fabs(angle) > nimbel::common::kRotationTolerance;
  if (!rotated) return 0.0f;
  angle = std::clamp(angle, 0.0f, kMaxAngle);
  text.rotation = angle;
  // The degrees run the other way round: a quarter turn of 1.5708 gives about 270, and add_text
  // subtracts that from 360 to write a turn of 90 degrees, or 5400000.
  const float degrees = angle > 0.0f ? (angle / -kPi + 2.0f) * 180.0f : 0.0f;
  return std::clamp(degrees, 0.0f, 359.0f);
}

// The frame of a rotated text: the upright box whose turn by `degrees` has the rect as its
// bounding box, centred on the rect. Raises small fonts to 7 pt and sets the line spacing.
void rotated_frame(TextObject& text, float degrees, float& x, float& y, float& width, float& height) {
  // The first span stands for the whole text: if it is under 7 pt, or absent, the spans of all
  // lines are set to 7 pt.
  float size = text.lines.front().spans.empty() ? 0.0f : text.lines.front().spans.front().style.font_size;
  if (size < kMinRotatedFontSize) {
    for (auto& line : text.lines) {
      for (auto& span : line.spans) span.style.font_size = kMinRotatedFontSize;
    }
    size = kMinRotatedFontSize;
  }
  const float theta = kPi * degrees / 180.0f;
  const float s = std::sin(theta);
  const float c = std::cos(theta);
  const float w = text.rect.right - text.rect.left;
  const float h = text.rect.bottom - text.rect.top;
  // A box W by H turned by theta is bounded by |c|W + |s|H across and |s|W + |c|H down; solving
  // these for W and H divides by k. At 270 degrees a rect 20 wide and 100 high gives an upright
  // box 100 by 20.
  const float k = c * c - s * s;
  float upright_w = w;
  float upright_h = h;
  // Near 45 degrees k goes to 0 and the two equations no longer settle W and H, so the rect's own
  // size is kept.
  if (std::fabs(k) >= 0.0001f) {
    upright_w = (std::fabs(c) * w - std::fabs(s) * h) / k;
    upright_h = (std::fabs(c) * h - std::fabs(s) * w) / k;
  }
  width = upright_w + kRotatedWidthPadding;
  // The solved height can come out small or even negative; the frame stays at least one font size
  // high.
  height = std::max(size, upright_h);
  // Shapes turn about their centre, so the frame is centred on the rect, and the padding spreads
  // evenly to both sides.
  x = (text.rect.left + text.rect.right) / 2.0f - width / 2.0f;
  y = (text.rect.top + text.rect.bottom) / 2.0f - height / 2.0f;
  text.line_spacing = size;
  text.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
}

bool breaks_every_line(const TextObject& text) {
  return text.type == nimbel::common::ObjectType::kCode ||
         text.type == nimbel::common::ObjectType::kAlgorithm;
}

int line_spacing_value(float line_spacing) { return truncate_to_int(line_spacing * 100.0f); }

}  // namespace

void append_spacing(pugi::xml_node paragraph_properties, const char* name, int hundredths) {
  paragraph_properties.append_child(name).append_child("a:spcPts").append_attribute("val") =
      std::clamp(hundredths, 0, kMaxSpacing);
}

void append_line_spacing(pugi::xml_node paragraph_properties, int hundredths) {
  if (hundredths > 0) append_spacing(paragraph_properties, "a:lnSpc", hundredths);
}

pugi::xml_node append_transform(pugi::xml_node parent, const char* name, double x, double y,
                                double width, double height) {
  pugi::xml_node transform = parent.append_child(name);
  pugi::xml_node offset = transform.append_child("a:off");
  offset.append_attribute("x") = to_emu(x);
  offset.append_attribute("y") = to_emu(y);
  pugi::xml_node extent = transform.append_child("a:ext");
  extent.append_attribute("cx") = to_extent_emu(width);
  extent.append_attribute("cy") = to_extent_emu(height);
  return transform;
}

SlideWriter::SlideWriter(std::shared_ptr<PptDocument::Slide> slide_record)
    : slide(std::move(slide_record)) {
  // The slide record must not be null. One that already holds XML keeps it, and only a new p:cSld
  // is added.
  if (!slide->slide_xml.first_child()) init_document();
  init_slide();
}

void SlideWriter::init_document() {
  razizov::serialize::detail::ensure_part_declaration(slide->slide_xml);
  pugi::xml_node root = slide->slide_xml.append_child("p:sld");
  root.append_attribute("xmlns:a") = kDrawingNamespace;
  root.append_attribute("xmlns:p") = kPresentationNamespace;
  root.append_attribute("xmlns:r") = kRelationshipsNamespace;
}

void SlideWriter::init_slide() {
  common_slide_data = slide->slide_xml.child("p:sld").append_child("p:cSld");
  pugi::xml_node tree = common_slide_data.append_child("p:spTree");
  pugi::xml_node group = tree.append_child("p:nvGrpSpPr");
  pugi::xml_node properties = group.append_child("p:cNvPr");
  // Ids handed out by append_shape_names start at 1000, clear of this one.
  properties.append_attribute("id") = 1;
  properties.append_attribute("name") = "Group 1";
  group.append_child("p:cNvGrpSpPr");
  group.append_child("p:nvPr");
  append_transform(tree.append_child("p:grpSpPr"), "a:xfrm", 0, 0, 0, 0);
}

void append_rect_geometry(pugi::xml_node shape_properties) {
  pugi::xml_node geometry = shape_properties.append_child("a:prstGeom");
  geometry.append_attribute("prst") = "rect";
  geometry.append_child("a:avLst");
}

// Gives a null node when the slide has no p:sld root. pugixml ignores operations on null nodes, so
// the adding methods here test the result before they use up a shape id.
pugi::xml_node SlideWriter::shape_tree() const { return common_slide_data.child("p:spTree"); }

pugi::xml_node SlideWriter::append_shape_names(pugi::xml_node shape, const char* group,
                                               const std::string& label) {
  pugi::xml_node properties = shape.append_child(group).append_child("p:cNvPr");
  // One number serves the id and the name, so a text box written first is "TextBox 1000".
  const int id = next_shape_id++;
  properties.append_attribute("id") = id;
  properties.append_attribute("name") = (label + std::to_string(id)).c_str();
  return properties;
}

pugi::xml_node SlideWriter::append_text_box(pugi::xml_node tree, const Box& box,
                                            const TextBoxStyle& style) {
  pugi::xml_node shape = tree.append_child("p:sp");
  pugi::xml_node properties = append_shape_names(shape, "p:nvSpPr", "TextBox ");
  pugi::xml_node names = properties.parent();
  if (style.creation_id) {
    pugi::xml_node extension = properties.append_child("a:extLst").append_child("a:ext");
    extension.append_attribute("uri") = "{FF2B5EF4-FFA8-4AF6-9C7F-57A926E09219}";
    pugi::xml_node creation = extension.append_child("a16:creationId");
    creation.append_attribute("xmlns:a16") = kDrawing2014Namespace;
    creation.append_attribute("id") = GenerateGuid().c_str();
  }
  names.append_child("p:cNvSpPr").append_attribute("txBox") = "1";
  names.append_child("p:nvPr");
  pugi::xml_node shape_properties = shape.append_child("p:spPr");
  pugi::xml_node transform =
      append_transform(shape_properties, "a:xfrm", box.x, box.y, box.width, box.height);
  // Tests whether a rotation was set, not its value: a rotation of 0 is still written.
  if (style.rotation) transform.prepend_attribute("rot") = *style.rotation;
  append_rect_geometry(shape_properties);
  shape_properties.append_child("a:noFill");
  pugi::xml_node body = shape.append_child("p:txBody");
  pugi::xml_node body_properties = body.append_child("a:bodyPr");
  body_properties.append_attribute("wrap") = "square";
  // The DrawingML default insets are not zero and would narrow the width the lines were fitted to.
  for (const char* inset : {"lIns", "tIns", "rIns", "bIns"}) body_properties.append_attribute(inset) = "0";
  body_properties.append_attribute("rtlCol") = "0";
  if (style.centred) body_properties.append_attribute("anchor") = "ctr";
  body.append_child("a:lstStyle");
  return body;
}

void SlideWriter::add_text(TextObject* text) {
  if (!text || text->lines.empty()) return;
  bool rotated = false;
  const float degrees = resolve_rotation(*text, rotated);
  const float line_height = max_line_height(*text);
  float x = text->rect.left;
  float y = text->rect.top;
  float width = text->rect.right - text->rect.left;
  float height = text->rect.bottom - text->rect.top;
  if (rotated) {
    rotated_frame(*text, degrees, x, y, width, height);
  } else {
    if (text->lines.size() == 1) width *= kSingleLineWidening;
    width += line_height;
  }
  // Has to follow the frame step, which settles the width and may raise the font sizes.
  text_fitting.fit(*text, width);
  pugi::xml_node tree = shape_tree();
  if (!tree) return;
  TextBoxStyle style;
  style.centred = rotated;
  // At 0 degrees the difference is a full 360, which fmod brings back to 0.
  if (rotated) style.rotation = round_half_away(std::fmod(360.0f - degrees, 360.0f) * 60000.0);
  pugi::xml_node paragraph = append_text_box(tree, {x, y, width, height}, style).append_child("a:p");
  pugi::xml_node properties = paragraph.append_child("a:pPr");
  if (rotated) {
    for (const char* margin : {"marL", "marR", "indent"}) properties.append_attribute(margin) = "0";
  } else if (text->first_line_indent > 0.0f) {
    properties.append_attribute("indent") = to_emu(text->first_line_indent);
  }
  properties.append_attribute("algn") = "l";
  append_line_spacing(properties, line_spacing_value(text->line_spacing));
  if (rotated) {
    append_spacing(properties, "a:spcBef", 0);
    append_spacing(properties, "a:spcAft", 0);
  }
  const bool break_last = breaks_every_line(*text);
  for (std::size_t i = 0; i < text->lines.size(); ++i) {
    write_line_runs(paragraph, text->lines[i]);
    // Code and algorithm texts also end in a break; other texts break only between lines.
    if (i + 1 < text->lines.size() || break_last) paragraph.append_child("a:br");
  }
}

std::string SlideWriter::GenerateGuid() {
  const int a = std::rand();
  const int b = std::rand();
  const int c = std::rand();
  const int d = std::rand();
  // A doubled brace prints one literal brace, so 1, 2, 3 and 255 give "{1-2-3-ff}".
  return fmt::format("{{{:x}-{:x}-{:x}-{:x}}}", a, b, c, d);
}

std::string SlideWriter::excape_xml(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Compared as unsigned so that UTF-8 bytes from 0x80 up are kept; where char is signed they
    // would be negative and dropped. Markup characters stay in, since pugixml escapes them on
    // saving.
    if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept.push_back(c);
  }
  return kept;
}

}  // namespace velppt
