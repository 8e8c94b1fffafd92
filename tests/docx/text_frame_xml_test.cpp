/*
 * Tests how shapes and text frames become drawing markup. Shapes and ordinary frames are written
 * as DrawingML anchors, while vertical frames and those marked for it are written as VML. The
 * harness carries counters for drawing ids, VML ids and stacking order, and several tests check
 * which of them a write advances, so the order of writes within one harness matters. The part name
 * given to the harness also steers the result: footers have a layout of their own, headers share
 * the body's.
 */
#include "docx/writer/shape_textframe_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/shape.h"
#include "docx/model/text_frame.h"
#include "drawing_test_support.h"

namespace razizov::testing {
namespace {

using model::RectEmu;
using model::Shape;
using model::TextFrame;

const std::string kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const std::string kWps = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

TEST(ShapeXml, ShapeIsAnAnchoredTextBoxBehindTheText) {
  model::Paragraph p;
  // The box is given by two corners in EMU, and the size is the distance between them whatever
  // their order: the width is |50 - 100| = 50 and the height |400 - 200| = 200. The # before a
  // colour is dropped, as DrawingML wants bare hex digits.
  Shape& shape = p.appendShape("ellipse", {100, 200, 50, 400}, 2, "#FF0000", "00FF00");
  // The run gets an explicit black, while the font reference in the shape's style names the light
  // colour lt1.
  shape.appendParagraph("In");
  WriterHarness harness;
  EXPECT_EQ(harness.write(shape), compact_xml(R"(
    <w:r><w:rPr/><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing>
      <wp:anchor distT="0" distB="0" distL="114300" distR="114300" simplePos="0"
        relativeHeight="251660288" behindDoc="1" locked="0" layoutInCell="1" allowOverlap="1">
        <wp:simplePos x="0" y="0"/>
        <wp:positionH relativeFrom="column"><wp:posOffset>100</wp:posOffset></wp:positionH>
        <wp:positionV relativeFrom="paragraph"><wp:posOffset>200</wp:posOffset></wp:positionV>
        <wp:extent cx="50" cy="200"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapNone/>
        <wp:docPr id="1000" name="ellipse"/><wp:cNvGraphicFramePr/>
        <a:graphic xmlns:a=")" + kA + R"("><a:graphicData uri=")" + kWps + R"("><wps:wsp>
          <wps:cNvSpPr/>
          <wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="50" cy="200"/></a:xfrm>
            <a:prstGeom prst="ellipse"><a:avLst/></a:prstGeom>
            <a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>
            <a:ln w="12700"><a:solidFill><a:srgbClr val="00FF00"/></a:solidFill></a:ln>
          </wps:spPr>
          <wps:style><a:lnRef idx="1"><a:schemeClr val="accent1"/></a:lnRef>
            <a:fillRef idx="0"><a:schemeClr val="accent1"/></a:fillRef>
            <a:effectRef idx="0"><a:schemeClr val="dk1"/></a:effectRef>
            <a:fontRef idx="minor"><a:schemeClr val="lt1"/></a:fontRef></wps:style>
          <wps:txbx><w:txbxContent><w:p><w:pPr/><w:r><w:rPr><w:color w:val="000000"/></w:rPr>
            <w:t xml:space="preserve">In</w:t></w:r></w:p></w:txbxContent></wps:txbx>
          <wps:bodyPr wrap="square" lIns="0" tIns="0" rIns="0" bIns="0" rtlCol="0" rot="0"
            spcFirstLastPara="0" vertOverflow="overflow" horzOverflow="overflow" vert="horz"
            numCol="1" spcCol="0" fromWordArt="0" anchor="ctr" anchorCtr="0" forceAA="0"
            compatLnSpc="1"><a:prstTxWarp prst="textNoShape"><a:avLst/></a:prstTxWarp>
            <a:noAutofit/></wps:bodyPr>
        </wps:wsp></a:graphicData></a:graphic>
      </wp:anchor></w:drawing></mc:Choice></mc:AlternateContent></w:r>)"));
}

TEST(ShapeXml, LinesHaveNoFillEmptyColoursWriteNoFillAndZIsClamped) {
  WriterHarness harness;
  Shape line;
  line.geometry = "line";
  // A line encloses no area, so this colour is ignored: the expected text goes from the geometry
  // straight to the outline. The empty line colour is written as an explicit "no fill".
  line.fillColor = "FF0000";
  line.lineColor = "";
  const std::string xml = harness.write(line);
  EXPECT_NE(xml.find("</a:prstGeom><a:ln><a:noFill/></a:ln></wps:spPr>"), std::string::npos)
      << xml;
  // A text box needs at least one paragraph, so a shape without content gets an empty one.
  EXPECT_NE(xml.find("<w:txbxContent><w:p/></w:txbxContent>"), std::string::npos);

  // relativeHeight is an unsigned 32-bit number, so results are held between 0 and 4294967295. The
  // upper value 2000000000 would itself fit; it reaches the limit because the order is scaled and
  // shifted on the way, which has to happen in a wider type.
  Shape low;
  low.zOrder = -300000;
  EXPECT_NE(harness.write(low).find("relativeHeight=\"0\""), std::string::npos);
  Shape high;
  high.zOrder = 2000000000;
  EXPECT_NE(harness.write(high).find("relativeHeight=\"4294967295\""), std::string::npos);
}

// Returns the digits between the quotes as text, so that values up to the unsigned 32-bit limit
// need no conversion. The XML passed in must contain the attribute.
std::string relative_height(const std::string& xml) {
  const std::string key = "relativeHeight=\"";
  const std::size_t start = xml.find(key) + key.size();
  return xml.substr(start, xml.find('"', start) - start);
}

TEST(TextFrameXml, BodyFramesWithoutZOrderStackUpwardAndSetOnesAreKept) {
  WriterHarness harness;
  // The starting value is read from the harness, so the expectations hold for whatever it begins
  // with.
  const std::int32_t z = harness.state.zOrderCounter;
  TextFrame first;
  TextFrame second;
  // Each frame without an order of its own takes 10240000 plus the counter and then moves the
  // counter on by 1024, so later frames lie above earlier ones.
  EXPECT_EQ(relative_height(harness.write(first)), std::to_string(10240000 + z));
  EXPECT_EQ(relative_height(harness.write(second)), std::to_string(10240000 + z + 1024));
  EXPECT_EQ(harness.state.zOrderCounter, z + 2048);
  TextFrame fixed;
  // A set order is written as it is, without offset or scaling, and does not use up a counter
  // step.
  fixed.zOrder = 77;
  const std::string xml = harness.write(fixed);
  EXPECT_EQ(relative_height(xml), "77");
  EXPECT_NE(xml.find("behindDoc=\"0\""), std::string::npos);
  EXPECT_EQ(harness.state.zOrderCounter, z + 2048);
}

// A body frame is a DrawingML text box only: a VML fallback would hold its text twice. The VML
// form is written for frames that only VML can show.
TEST(TextFrameXml, BodyFrameWritesDrawingOnlyAndVmlOnlyFramesTheirVmlForm) {
  model::Paragraph p;
  TextFrame& frame = p.appendTextFrame({25400, 50800, 12700, 76200}, false, "#112233", "445566",
                                       false);
  // Angles are in 60000ths of a degree, so 5400000 is a quarter turn. DrawingML takes the number
  // unchanged, while VML gets 90.0000 degrees.
  frame.rotation = 5400000;
  frame.wrapSquare = false;
  frame.appendParagraph("Boxed");
  WriterHarness harness;
  // Set to zero so that the expected relativeHeight is the plain offset 10240000.
  harness.state.zOrderCounter = 0;
  const std::string xml = harness.write(frame);
  // The box runs from (25400, 50800) to (12700, 76200), which gives a width of 12700 and a height
  // of 25400, again without regard to the corners' order.
  EXPECT_EQ(xml.substr(0, xml.find("<wp:cNvGraphicFramePr/>")), compact_xml(R"(
    <w:r><w:rPr/><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing>
      <wp:anchor distT="0" distB="0" distL="114300" distR="114300" simplePos="0"
        relativeHeight="10240000" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1">
        <wp:simplePos x="0" y="0"/>
        <wp:positionH relativeFrom="page"><wp:posOffset>25400</wp:posOffset></wp:positionH>
        <wp:positionV relativeFrom="page"><wp:posOffset>50800</wp:posOffset></wp:positionV>
        <wp:extent cx="12700" cy="25400"/><wp:effectExtent l="0" t="0" r="0" b="0"/>
        <wp:wrapNone/><wp:docPr id="1000" name="rect"/>)"));
  EXPECT_NE(xml.find("<a:xfrm rot=\"5400000\">"), std::string::npos);
  EXPECT_NE(xml.find("<a:srgbClr val=\"112233\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<wps:bodyPr wrap=\"none\""), std::string::npos);
  EXPECT_EQ(xml.find("mc:Fallback"), std::string::npos);
  const std::string end = "</mc:Choice></mc:AlternateContent></w:r>";
  EXPECT_EQ(xml.substr(xml.size() - end.size()), end);
  EXPECT_EQ(harness.state.drawingIdCounter, 1001);
  // The DrawingML form leaves the VML counter alone. The VML form below uses 1026 in its ids and
  // moves the counter to 1027.
  EXPECT_EQ(harness.state.vmlShapeCounter, 1026);

  frame.vmlOnly = true;
  const std::string vml = harness.write(frame);
  // At 12700 EMU to the point, 25400 and 50800 become margins of 2pt and 4pt. The literal is split
  // inside the style attribute so that no line break or indentation gets into its value. Here both
  // colours carry a #, whether or not the caller gave one.
  EXPECT_EQ(vml.substr(0, vml.find("<w:txbxContent>")), compact_xml(R"(
    <w:r><w:rPr/><w:pict><v:shape id="_x0000_s1026" o:spid="_x0000_s1026" o:spt="202"
      type="#_x0000_t202" style="position:absolute;margin-left:2pt;margin-top:4pt;width:1pt;)"
      R"(height:2pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;)"
      R"(rotation:90.0000;z-index:251675648" coordsize="21600,21600" fillcolor="#112233"
      filled="true" stroked="true"><v:stroke color="#445566"/><v:textbox inset="0,0,0,0">)"));
  EXPECT_NE(vml.find("</w:txbxContent></v:textbox><w10:wrap type=\"none\"/></v:shape>"), std::string::npos);
  EXPECT_EQ(harness.state.vmlShapeCounter, 1027);
}

// Switches the caller's frame to VML and leaves it so. The 7 is the length of the search text, and
// the first match is the style of v:shape, which precedes that of the text box.
std::string vml_style(TextFrame& frame) {
  frame.vmlOnly = true;
  const std::string xml = WriterHarness().write(frame);
  const std::size_t start = xml.find("style=\"") + 7;
  return xml.substr(start, xml.find('"', start) - start);
}

TEST(TextFrameXml, VmlStyleNumbersRotationAndVerticalPlacement) {
  struct Case {
    const char* name;
    RectEmu box;
    std::int32_t relative_to;
    std::optional<std::int32_t> rotation;
    std::string expected_start;
    std::string expected_rotation;
  };
  // In the first case the top of -12.5pt turns positive because the frame is placed relative to
  // the page; relative to the paragraph, -1pt keeps its sign. 1568 / 12700 is 0.1234645...,
  // rounded to six significant digits. A rotation of 27000000 is 450 degrees and is reduced to 90,
  // while -90 stays negative.
  const Case cases[] = {
      {"page makes top positive", {12700 * 72, -12700 * 25 / 2, 0, 0}, 0, std::nullopt,
       "position:absolute;margin-left:72pt;margin-top:12.5pt;width:72pt;height:12.5pt;", ""},
      {"paragraph keeps negative top", {0, -12700, 0, 0}, 1, std::nullopt,
       "position:absolute;margin-left:0pt;margin-top:-1pt;", ""},
      {"six significant digits", {0, 0, 1568, 0}, 0, std::nullopt,
       "position:absolute;margin-left:0pt;margin-top:0pt;width:0.123465pt;", ""},
      {"negative rotation", {}, 0, -5400000, "position:absolute;", "rotation:-90.0000;"},
      {"full turn and a quarter", {}, 0, 27000000, "position:absolute;", "rotation:90.0000;"},
  };
  for (const Case& c : cases) {
    TextFrame frame;
    frame.frame = c.box;
    frame.verticalRelativeTo = c.relative_to;
    frame.rotation = c.rotation;
    const std::string style = vml_style(frame);
    EXPECT_EQ(style.substr(0, c.expected_start.size()), c.expected_start) << c.name;
    // The rotation must stand directly before z-index. For cases without one, this checks just the
    // z-index, which is the same for all of them.
    EXPECT_NE(style.find(c.expected_rotation + "z-index:251675648"), std::string::npos)
        << c.name << ": " << style;
  }
}

TEST(TextFrameXml, VerticalFrameIsVmlOnlyAndStillTakesADrawingId) {
  WriterHarness harness;
  TextFrame frame;
  // Vertical text alone is enough to select VML; vmlOnly stays unset here.
  frame.vertical = true;
  const std::string xml = harness.write(frame);
  EXPECT_EQ(xml.find("mc:AlternateContent"), std::string::npos);
  // The first 23 characters reach just into the VML element, which shows that w:pict follows the
  // run properties with no wrapper between them.
  EXPECT_EQ(xml.substr(0, 23), "<w:r><w:rPr/><w:pict><v");
  EXPECT_NE(xml.find("<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical-ideographic\">"),
            std::string::npos);
  // The drawing id advances from 1000 even though VML output shows no such id, so the ids of later
  // drawings depend on these frames too.
  EXPECT_EQ(harness.state.drawingIdCounter, 1001);
}

TEST(TextFrameXml, FooterFramesAreBehindTheTextWithoutFallback) {
  // The part name is what selects the footer layout.
  WriterHarness harness("word/footer1.xml");
  harness.state.zOrderCounter = 0;
  TextFrame frame;
  frame.zOrder = 5;  // ignored in footers
  // The expected shape properties end after the geometry: in a footer this colour does not lead to
  // a fill element.
  frame.fillColor = "FFFFFF";
  const std::string xml = harness.write(frame);
  // Unlike a body frame, a footer frame lies behind the text, has no side distances and no style
  // block, and is named after its drawing id. That id, 1000, appears both in wp:docPr and in
  // wps:cNvPr.
  EXPECT_EQ(xml, compact_xml(R"(
    <w:r><w:rPr/><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing>
      <wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0"
        relativeHeight="235675648" behindDoc="1" locked="0" layoutInCell="1" allowOverlap="1">
        <wp:simplePos x="0" y="0"/>
        <wp:positionH relativeFrom="page"><wp:posOffset>0</wp:posOffset></wp:positionH>
        <wp:positionV relativeFrom="page"><wp:posOffset>0</wp:posOffset></wp:positionV>
        <wp:extent cx="0" cy="0"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapNone/>
        <wp:docPr id="1000" name="Textbox 1000"/>
        <wp:cNvGraphicFramePr><a:graphicFrameLocks/></wp:cNvGraphicFramePr>
        <a:graphic xmlns:a=")" + kA + R"("><a:graphicData uri=")" + kWps + R"("><wps:wsp>
          <wps:cNvPr id="1000" name="Textbox 1000"/><wps:cNvSpPr txBox="1"/>
          <wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/></a:xfrm>
            <a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr>
          <wps:txbx><w:txbxContent><w:p/></w:txbxContent></wps:txbx>
          <wps:bodyPr wrap="square" lIns="0" tIns="0" rIns="0" bIns="0" rtlCol="0">
            <a:noAutofit/></wps:bodyPr>
        </wps:wsp></a:graphicData></a:graphic>
      </wp:anchor></w:drawing></mc:Choice></mc:AlternateContent></w:r>)"));
  // The counter still moves by one step, although the frame's own order of 5 was not used.
  EXPECT_EQ(harness.state.zOrderCounter, 1024);
}

TEST(TextFrameXml, HeaderFramesAreWrittenAsInTheBody) {
  WriterHarness harness("word/header1.xml");
  TextFrame frame;
  const std::string xml = harness.write(frame);
  EXPECT_NE(xml.find("<mc:Choice Requires=\"wps\">"), std::string::npos);
  // The name tells the two layouts apart: a footer frame would be called Textbox and its id, while
  // the body layout uses the geometry's name.
  EXPECT_NE(xml.find("name=\"rect\""), std::string::npos);
}

}  // namespace
}  // namespace razizov::testing
