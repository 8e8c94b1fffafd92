/*
 * Pins the exact XML written for vector drawings: VML path shapes, DrawingML path groups, and
 * mixed groups of path shapes, text boxes and pictures. A test fills a property struct, often from
 * a small builder, wraps it in its model type and compares the string that WriterHarness returns.
 * A harness keeps its id counters and package from one write to the next, so tests that check ids
 * or parts hold on to a named harness while others use a temporary one per write. Long expected
 * fragments go through compact_xml, which lets them be laid out over several lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/vml_path_shape.h"
#include "docx/writer/drawing_xml.h"
#include "drawing_test_support.h"

namespace razizov::testing {
namespace {

using model::DrawingGroup;
using model::DrawingGroupPicture;
using model::DrawingGroupProperties;
using model::DrawingGroupTextBox;
using model::DrawingPathCommand;
using model::DrawingPathGroup;
using model::DrawingPathShapeProperties;
using model::VmlPathShape;
using model::VmlPathShapeProperties;

// Spliced into the expected anchor twice, as the xmlns:wpg declaration and as the graphicData uri,
// which have to be the same string.
const std::string kWpg = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";

// The path runs to 21600,21600, the far corner of the coordsize written for it, so it spans the
// whole frame whatever the frame's size in points.
VmlPathShapeProperties corner_to_corner() {
  VmlPathShapeProperties shape;
  shape.path = "m0,0l21600,21600e";
  // The frame holds edges, not a size, in EMU at 12700 to the point: left 1, top 2, right 3,
  // bottom 4, which gives margins of 1pt and 2pt and a box of 2pt by 2pt.
  shape.frame = {12700, 25400, 38100, 50800};
  return shape;
}

// The first shape takes id 1026, and the same number goes into both id and o:spid.
TEST(VmlPathShapeXml, ShapeOfThePathWithDefaults) {
  WriterHarness harness;
  EXPECT_EQ(harness.write(VmlPathShape(corner_to_corner())), compact_xml(R"(
    <w:r><w:rPr/><w:pict><v:shape id="_x0000_s1026" o:spid="_x0000_s1026"
      coordsize="21600,21600" coordorigin="0,0" path="m0,0l21600,21600e"
      style="position:absolute;margin-left:1.000pt;margin-top:2.000pt;width:2.000pt;)"
      R"(height:2.000pt;mso-position-horizontal-relative:page;)"
      R"(mso-position-vertical-relative:page;z-index:251658240"
      filled="false" stroked="false"><w10:wrap type="none"/></v:shape></w:pict></w:r>)"));
  // A shape without a path writes nothing and takes no id: the counter stands at 1027 from the
  // first write alone.
  EXPECT_EQ(harness.write(VmlPathShape()), "");
  EXPECT_EQ(harness.state.vmlShapeCounter, 1027);
}

TEST(VmlPathShapeXml, FillAndStrokeColoursOpacitiesAndDashes) {
  VmlPathShapeProperties shape = corner_to_corner();
  // Left lies beyond right here, and the width is still positive: 38100 - 12700 = 25400 EMU, or
  // 2.000pt.
  shape.frame = {38100, 0, 12700, 0};
  shape.filled = true;
  shape.fillColor = "A0B0C0";
  // Opacities are held to the range 0 to 1, so 1.7 is written as 1.000 and the stroke's -0.2 as
  // 0.000.
  shape.fillOpacity = 1.7;
  shape.stroked = true;
  shape.strokeOpacity = -0.2;
  shape.dashStyle = "dash";
  // An empty wrap type leaves out w10:wrap, which is why the expected text closes v:shape straight
  // after v:stroke. The stroke colour is left unset and falls back to #000000.
  shape.wrapType = "";
  const std::string xml = WriterHarness().write(VmlPathShape(shape));
  EXPECT_NE(xml.find("width:2.000pt;"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(filled="true" fillcolor="#A0B0C0" stroked="true" strokecolor="#000000">)"
                     R"(<v:fill opacity="1.000"/><v:stroke color="#000000" weight="1.000pt")"
                     R"( opacity="0.000" dashstyle="dash"/></v:shape>)"),
            std::string::npos)
      << xml;

  // Without a colour the fillcolor attribute goes, but v:fill stays because the shape is still
  // filled. A "solid" dash is written by leaving dashstyle out.
  shape.fillColor = "";
  shape.dashStyle = "solid";
  const std::string plain = WriterHarness().write(VmlPathShape(shape));
  EXPECT_EQ(plain.find("fillcolor"), std::string::npos);
  EXPECT_NE(plain.find("<v:fill opacity=\"1.000\"/>"), std::string::npos);
  EXPECT_EQ(plain.find("dashstyle"), std::string::npos);
}

// Numbers in VML text have a fixed three decimals, whole numbers included.
TEST(VmlPathShapeXml, DecimalTextHasThreeDigits) {
  using serialize::detail::format_decimal;
  EXPECT_EQ(format_decimal(12), "12.000");
  EXPECT_EQ(format_decimal(0.5), "0.500");
  // The value rounds to zero but keeps its sign, so the text is "-0.000" and not "0.000".
  EXPECT_EQ(format_decimal(-0.0001), "-0.000");
  // NaN has no valid form in an attribute, so it becomes zero.
  EXPECT_EQ(format_decimal(std::numeric_limits<double>::quiet_NaN()), "0.000");
}

// Builds a square of 100 by 100 EMU at 1000,2000 that is neither filled nor stroked. The path's
// own width and height match the frame, so one path unit is one EMU.
DrawingPathShapeProperties square_shape() {
  DrawingPathShapeProperties shape;
  shape.frame = {1000, 2000, 1100, 2100};
  model::DrawingPathGeometry path;
  path.width = 100;
  path.height = 100;
  // Each command is a code with its points: 0 moves and 1 draws a line, with one point each, 2 is
  // a cubic curve with three, and 3 closes the path with none.
  path.commands = {{0, {{0, 0}}}, {1, {{100, 100}}}, {3, {}}};
  shape.paths.push_back(path);
  return shape;
}

// Writes the shape as the only member of a group and cuts out its wps:wsp element. The group
// starts at 0,0, so the shape's offsets read as its own frame coordinates. The shape has to be
// written: with no wps:wsp in the text, substr throws std::out_of_range.
std::string shape_xml(const DrawingPathShapeProperties& shape) {
  model::DrawingPathGroupProperties group;
  group.frame = {0, 0, 5000, 5000};
  group.shapes.push_back(shape);
  const std::string xml = WriterHarness().write(DrawingPathGroup(group));
  const std::size_t start = xml.find("<wps:wsp>");
  // The 10 is the length of the closing tag, which keeps the tag in the result.
  return xml.substr(start, xml.find("</wps:wsp>") + 10 - start);
}

// With no VML records the drawing stands directly in the run, with no mc:AlternateContent around
// it. Everything before the first shape is compared exactly; the extent comes from the edges, 5500
// - 500 = 5000 and 6600 - 600 = 6000.
TEST(DrawingPathGroupXml, GroupWithoutFallbackIsOneDrawing) {
  model::DrawingPathGroupProperties group;
  group.frame = {500, 600, 5500, 6600};
  group.shapes = {square_shape(), square_shape()};
  WriterHarness harness;
  const std::string xml = harness.write(DrawingPathGroup(group));
  EXPECT_EQ(xml.substr(0, xml.find("<wps:wsp>")), compact_xml(R"(
    <w:r><w:rPr/><w:drawing><wp:anchor distT="0" distB="0" distL="0" distR="0"
      allowOverlap="1" layoutInCell="1" locked="0" behindDoc="0" simplePos="0"
      relativeHeight="251658240"
      xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"
      xmlns:wpg=")" + kWpg + R"("
      xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">
      <wp:simplePos x="0" y="0"/>
      <wp:positionH relativeFrom="page"><wp:posOffset>500</wp:posOffset></wp:positionH>
      <wp:positionV relativeFrom="page"><wp:posOffset>600</wp:posOffset></wp:positionV>
      <wp:extent cx="5000" cy="6000"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapNone/>
      <wp:docPr id="1000" name="Group 1000"/>
      <wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr>
      <a:graphic><a:graphicData uri=")" + kWpg + R"("><wpg:wgp>
        <wpg:cNvPr id="1" name="Group 1"/><wpg:cNvGrpSpPr/>
        <wpg:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="5000" cy="6000"/>
          <a:chExt cx="5000" cy="6000"/></a:xfrm></wpg:grpSpPr>)"));
  // Ids inside a path group are local: 1 for the group itself, then 2 and 3 for its shapes. Only
  // docPr draws on the shared counter, so it moves from 1000 to 1001 however many shapes there
  // are.
  EXPECT_NE(xml.find("<wps:cNvPr id=\"2\" name=\"Graphic 2\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<wps:cNvPr id=\"3\" name=\"Graphic 3\"/>"), std::string::npos);
  EXPECT_EQ(harness.state.drawingIdCounter, 1001);
  EXPECT_EQ(harness.write(DrawingPathGroup()), "");
}

// Commands are checked one by one, and a bad one is dropped without losing the rest of the path.
// The two curves with two points vanish, while the one with three is kept in its place.
TEST(DrawingPathGroupXml, ShapeGeometryAndPlacement) {
  DrawingPathShapeProperties shape = square_shape();
  shape.paths[0].fillMode = "none";
  shape.paths[0].stroke = false;
  shape.paths[0].commands.push_back({0, {{1, 1}, {2, 2}}});  // wrong point count: left out
  shape.paths[0].commands.push_back({2, {{1, 1}, {2, 2}}});  // likewise
  shape.paths[0].commands.push_back({2, {{1, 2}, {3, 4}, {5, 6}}});
  shape.paths[0].commands.push_back({3, {{9, 9}}});  // a close keeps its element
  // A code that stands for no command writes nothing, so the path ends with the close before it.
  shape.paths[0].commands.push_back({7, {}});
  EXPECT_EQ(shape_xml(shape), compact_xml(R"(
    <wps:wsp><wps:cNvPr id="2" name="Graphic 2"/><wps:cNvSpPr/><wps:spPr>
      <a:xfrm><a:off x="1000" y="2000"/><a:ext cx="100" cy="100"/></a:xfrm>
      <a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l="l" t="t" r="r" b="b"/>
        <a:pathLst><a:path w="100" h="100" fill="none" stroke="0">
          <a:moveTo><a:pt x="0" y="0"/></a:moveTo><a:lnTo><a:pt x="100" y="100"/></a:lnTo>
          <a:close/><a:cubicBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/><a:pt x="5" y="6"/>
          </a:cubicBezTo><a:close/></a:path></a:pathLst></a:custGeom>
      <a:noFill/></wps:spPr>
      <wps:bodyPr wrap="square" lIns="0" tIns="0" rIns="0" bIns="0" rtlCol="0">
        <a:prstTxWarp prst="textNoShape"><a:avLst/></a:prstTxWarp><a:noAutofit/></wps:bodyPr>
    </wps:wsp>)"));

  // A frame with no width or height gets an extent of 1 by 1 instead of 0, and its negative
  // offsets are kept as they are.
  DrawingPathShapeProperties flat = square_shape();
  flat.frame = {-50, -60, -50, -60};
  const std::string xml = shape_xml(flat);
  EXPECT_NE(xml.find("<a:off x=\"-50\" y=\"-60\"/><a:ext cx=\"1\" cy=\"1\"/>"), std::string::npos);
}

// Alpha is written in units of 1/100000, so 0.5 becomes 50000. Values below 0 become 0. From 1 up
// the colour counts as opaque and carries no a:alpha, and 0.9995 is close enough to be treated the
// same way.
TEST(DrawingPathGroupXml, FillAlphaEdgeCases) {
  struct Case {
    double alpha;
    std::string colour;
  };
  const Case cases[] = {
      {0.9995, R"(<a:srgbClr val="102030"/>)"},
      {0.5, R"(<a:srgbClr val="102030"><a:alpha val="50000"/></a:srgbClr>)"},
      {-0.2, R"(<a:srgbClr val="102030"><a:alpha val="0"/></a:srgbClr>)"},
      {1.7, R"(<a:srgbClr val="102030"/>)"},
  };
  for (const Case& c : cases) {
    DrawingPathShapeProperties shape = square_shape();
    shape.filled = true;
    // The leading # is accepted and removed, since srgbClr takes bare hex digits.
    shape.fillColor = "#102030";
    shape.fillAlpha = c.alpha;
    // Starting the search text at the end of custGeom also pins the order: the fill has to follow
    // the geometry directly.
    EXPECT_NE(shape_xml(shape).find("</a:custGeom><a:solidFill>" + c.colour + "</a:solidFill>"),
              std::string::npos)
        << c.alpha;
  }
  // A colour that is only "#" has no digits left once the sign is removed, and black takes its
  // place.
  DrawingPathShapeProperties bare = square_shape();
  bare.filled = true;
  bare.fillColor = "#";
  EXPECT_NE(shape_xml(bare).find("<a:srgbClr val=\"000000\"/>"), std::string::npos);
}

// Widths are points times 12700, so 1.5 gives 19050, with a cap of 20116800 (1584pt). Miter limits
// are times 100000 and held between 1 and 20: 0.5 is raised to 100000 and 25 lowered to 2000000.
// Zero, negative and non-finite limits have no usable value and become 10, written as 1000000.
TEST(DrawingPathGroupXml, OutlineWidthJoinAndMiterLimit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double width_pt;
    std::string join;
    double limit;
    std::string expected;
  };
  const Case cases[] = {
      {0.0001, "miter", 0, R"(<a:ln w="1" cap="flat">)"},
      {1.5, "miter", 4, R"(<a:ln w="19050" cap="flat">)"},
      {1, "miter", 0, R"(<a:miter lim="1000000"/>)"},
      {1, "miter", -3, R"(<a:miter lim="1000000"/>)"},
      {1, "miter", inf, R"(<a:miter lim="1000000"/>)"},
      {1, "miter", nan, R"(<a:miter lim="1000000"/>)"},
      {1, "miter", 0.5, R"(<a:miter lim="100000"/>)"},
      {1, "miter", 25, R"(<a:miter lim="2000000"/>)"},
      {1, "miter", 4, R"(<a:miter lim="400000"/>)"},
      {1, "round", 4, R"(<a:prstDash val="solid"/><a:round/></a:ln>)"},
      {1, "bevel", 4, R"(<a:bevel/></a:ln>)"},
      {1e9, "miter", 4, R"(<a:ln w="20116800")"},
  };
  for (const Case& c : cases) {
    DrawingPathShapeProperties shape = square_shape();
    shape.stroked = true;
    shape.lineWidthPt = c.width_pt;
    shape.lineJoin = c.join;
    shape.miterLimit = c.limit;
    const std::string xml = shape_xml(shape);
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.width_pt << " " << c.limit << xml;
  }
  // The space after a:ln matters: without it the search would hit the a:lnTo of the square's own
  // path.
  EXPECT_EQ(shape_xml(square_shape()).find("<a:ln "), std::string::npos);
}

// Readers that draw DrawingML groups take the choice; the VML records a group carries for older
// readers are not written, so the drawing is not stored twice.
TEST(DrawingPathGroupXml, AGroupWithFallbackRecordsWritesOnlyItsChoice) {
  model::DrawingPathGroupProperties group;
  group.frame = {0, 0, 100, 100};
  group.shapes.push_back(square_shape());
  // The records are not written, yet having them changes the output: the drawing is now wrapped in
  // mc:AlternateContent with a Choice.
  group.vmlFallback.push_back(corner_to_corner());
  WriterHarness harness;
  const std::string xml = harness.write(DrawingPathGroup(group));
  EXPECT_NE(xml.find("<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("mc:Fallback"), std::string::npos);
  EXPECT_EQ(xml.find("v:shape"), std::string::npos);
  // The counter still has its starting value, so no VML id was used up either.
  EXPECT_EQ(harness.state.vmlShapeCounter, 1026);
}

// Children alternate, path shapes at even indexes and text boxes at odd ones, so group_of(1) has
// just a shape and group_of(2) adds a box at index 1. The frame is 2000 by 3000 EMU with its
// origin at 1000,1000.
DrawingGroupProperties group_of(std::size_t children) {
  DrawingGroupProperties group;
  group.frame = {1000, 1000, 3000, 4000};
  for (std::size_t i = 0; i < children; ++i) {
    if (i % 2 == 0) {
      group.children.emplace_back(square_shape());
    } else {
      // The box starts left of and above the group's origin, which makes its relative offsets
      // negative.
      DrawingGroupTextBox box({500, 800, 1500, 1800});
      box.appendParagraph("Label");
      group.children.emplace_back(std::move(box));
    }
  }
  return group;
}

// Unlike in a path group, ids here all come from the shared counter: 1000 for docPr, 1001 for the
// group, then one per child. With two children those are 1002 and 1003, and the counter ends at
// 1004. The inner group keeps the name "Group 1000" although its id is 1001.
TEST(DrawingGroupXml, GroupWithNChildrenUsesNPlusTwoIds) {
  for (const std::size_t n : {1u, 2u, 5u}) {
    WriterHarness harness;
    const std::string xml = harness.write(DrawingGroup(group_of(n)));
    EXPECT_NE(xml.find("<wp:docPr id=\"1000\" name=\"Group 1000\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<wpg:cNvPr id=\"1001\" name=\"Group 1000\"/>"), std::string::npos);
    EXPECT_NE(xml.find("id=\"" + std::to_string(1001 + n) + "\""), std::string::npos);
    EXPECT_EQ(harness.state.drawingIdCounter, static_cast<std::int32_t>(1002 + n)) << n;
  }
}

// Child offsets are the child's edges less the group's: 500 - 1000 = -500 and 800 - 1000 = -200.
TEST(DrawingGroupXml, TextBoxChildIsPlacedRelativeToTheGroup) {
  DrawingGroupProperties group = group_of(2);
  // Index 1 has to hold a text box, as group_of(2) arranges; std::get throws for another type.
  auto& box = std::get<DrawingGroupTextBox>(group.children[1]);
  box.rotation = 60000;
  box.vertical = true;
  box.fillColor = "#";
  WriterHarness harness;
  const std::string xml = harness.write(DrawingGroup(std::move(group)));
  const std::size_t start = xml.find("<wps:wsp><wps:cNvPr id=\"1003\"");
  ASSERT_NE(start, std::string::npos) << xml;
  const std::string child = xml.substr(start, xml.find("<w:p>", start) - start);
  EXPECT_EQ(child, compact_xml(R"(
    <wps:wsp><wps:cNvPr id="1003" name="Textbox 1003"/><wps:cNvSpPr txBox="1"/><wps:spPr>
      <a:xfrm rot="60000"><a:off x="-500" y="-200"/><a:ext cx="1000" cy="1000"/></a:xfrm>
      <a:prstGeom prst="rect"><a:avLst/></a:prstGeom>
      <a:solidFill><a:srgbClr val="000000"/></a:solidFill><a:ln><a:noFill/></a:ln></wps:spPr>
      <wps:txbx><w:txbxContent>)"));
  // Searched for in the whole drawing, because the cut above ends at the box's first paragraph and
  // does not hold this attribute.
  EXPECT_NE(xml.find("vert=\"eaVert\""), std::string::npos);
}

// A group can be written only with a real extent and usable children. Zero height, no children, or
// a path shape without paths rules it out, and writing such a group gives an empty string.
TEST(DrawingGroupXml, SerializableTestAndWrapElements) {
  DrawingGroupProperties flat = group_of(1);
  flat.frame.bottom = flat.frame.top;
  EXPECT_FALSE(model::drawing_group_is_serializable(flat));
  EXPECT_FALSE(model::drawing_group_is_serializable(group_of(0)));
  DrawingGroupProperties pathless = group_of(1);
  std::get<DrawingPathShapeProperties>(pathless.children[0]).paths.clear();
  EXPECT_FALSE(model::drawing_group_is_serializable(pathless));
  EXPECT_EQ(WriterHarness().write(DrawingGroup(std::move(pathless))), "");
  DrawingGroupProperties reversed = group_of(1);
  // Swapped edges are not an empty extent: the width is taken without its sign, so the group is
  // still 2000 wide.
  std::swap(reversed.frame.left, reversed.frame.right);
  EXPECT_TRUE(model::drawing_group_is_serializable(reversed));
  EXPECT_NE(WriterHarness().write(DrawingGroup(std::move(reversed)))
                .find("<wp:extent cx=\"2000\" cy=\"3000\"/>"),
            std::string::npos);

  struct Case {
    std::string wrap;
    std::string element;
  };
  // Wrap names are matched with their case. "none" and the text "null" give no wrap and an empty
  // name means top and bottom, but "None" matches nothing and ends up as a square wrap on both
  // sides.
  const Case cases[] = {
      {"none", "<wp:wrapNone/>"},
      {"null", "<wp:wrapNone/>"},
      {"", "<wp:wrapTopAndBottom/>"},
      {"topBottom", "<wp:wrapTopAndBottom/>"},
      {"largest", "<wp:wrapSquare wrapText=\"largest\"/>"},
      {"None", "<wp:wrapSquare wrapText=\"bothSides\"/>"},
  };
  for (const Case& c : cases) {
    DrawingGroupProperties group = group_of(1);
    group.wrap = c.wrap;
    // The neighbours in the search text pin the wrap element's place between effectExtent and
    // docPr.
    EXPECT_NE(WriterHarness().write(DrawingGroup(std::move(group))).find(
                  "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + c.element + "<wp:docPr"),
              std::string::npos)
        << c.wrap;
  }
}

// Three arbitrary bytes are enough, as the writer stores them without decoding an image. The
// upper-case extension lets the caller see that the part name and content type use lower case.
DrawingGroupPicture picture_at(model::RectEmu frame) {
  DrawingGroupPicture picture;
  picture.frame = frame;
  picture.bytes = {1, 2, 3};
  picture.extension = "JPG";
  return picture;
}

// The first picture sits at 500 - 1000 = -500 and 1500 - 1000 = 500, with no name of its own, so
// it is called after its id. The second carries a name, a description and a crop.
TEST(DrawingGroupXml, PictureChildIsAnImagePartPlacedRelativeToTheGroup) {
  DrawingGroupProperties group;
  group.frame = {1000, 1000, 3000, 4000};
  group.children.emplace_back(picture_at({500, 1500, 2500, 2500}));
  DrawingGroupPicture cropped = picture_at({1000, 1000, 2000, 2000});
  cropped.name = "Stamp";
  cropped.description = "seal";
  // One cropped side is enough to write a:srcRect, with zeros for the others; the first picture
  // has no crop and no such element.
  cropped.cropBottom = 2500;
  group.children.emplace_back(cropped);
  WriterHarness harness;
  const std::string xml = harness.write(DrawingGroup(std::move(group)));
  const std::string kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
  EXPECT_NE(xml.find(compact_xml(R"(
    <pic:pic xmlns:pic=")" + kPic + R"("><pic:nvPicPr><pic:cNvPr id="1002" name="Image 1002"/>
      <pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rId2" cstate="print"/>
      <a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="-500" y="500"/>
      <a:ext cx="2000" cy="1000"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>
    <pic:pic xmlns:pic=")" + kPic + R"("><pic:nvPicPr><pic:cNvPr id="1003" name="Stamp" descr="seal"/>
      <pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rId3" cstate="print"/>
      <a:srcRect l="0" t="0" r="0" b="2500"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)")),
            std::string::npos)
      << xml;
  // Each picture is a media part of the owner, with its extension's content type.
  ASSERT_EQ(harness.package.parts.size(), 2u);
  // The part is named after the relationship id that a:blip embeds.
  EXPECT_EQ(harness.package.parts[0].name, "word/media/rId2.jpg");
  EXPECT_EQ(harness.package.parts[0].data, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(harness.package.partRelationships("word/document.xml").size(), 2u);
  EXPECT_NE(harness.package.buildContentTypesXml().find("Extension=\"jpg\" ContentType=\"image/jpeg\""),
            std::string::npos);
}

// The picture is the only child, so a picture that can't be drawn leaves the whole group
// unwritten. The first pass takes away its bytes, the second its width.
TEST(DrawingGroupXml, APictureWithoutBytesOrExtentIsNotWritten) {
  for (const bool empty : {true, false}) {
    DrawingGroupProperties group;
    group.frame = {1000, 1000, 3000, 4000};
    DrawingGroupPicture picture = picture_at({500, 1500, 2500, 2500});
    if (empty) {
      picture.bytes.clear();
    } else {
      picture.frame.right = picture.frame.left;
    }
    group.children.emplace_back(picture);
    EXPECT_FALSE(model::drawing_group_is_serializable(group)) << empty;
    WriterHarness harness;
    EXPECT_EQ(harness.write(DrawingGroup(std::move(group))), "") << empty;
    // Nothing may be added to the package for a skipped picture, or the file would hold media that
    // no drawing refers to.
    EXPECT_TRUE(harness.package.parts.empty()) << empty;
  }
}

// An inline drawing moves with the text, so docPr follows effectExtent directly, with no wrap
// element between them.
TEST(DrawingGroupXml, InlineFormHasNoPositionOrWrap) {
  DrawingGroupProperties group = group_of(1);
  group.inlineMode = 1;
  group.name = "Logo";
  group.description = "A logo";
  const std::string xml = WriterHarness().write(DrawingGroup(std::move(group)));
  EXPECT_NE(xml.find("<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\""),
            std::string::npos);
  EXPECT_NE(xml.find("<wp:extent cx=\"2000\" cy=\"3000\"/><wp:effectExtent l=\"0\" t=\"0\" "
                     "r=\"0\" b=\"0\"/><wp:docPr id=\"1000\" name=\"Logo\" descr=\"A logo\"/>"),
            std::string::npos)
      << xml;
  // The bare prefixes cover positionH and positionV here, and each kind of wrap element below.
  EXPECT_EQ(xml.find("wp:position"), std::string::npos);
  EXPECT_EQ(xml.find("wp:wrap"), std::string::npos);
}

}  // namespace
}  // namespace razizov::testing
