/*
 * Checks how SlideWriter turns text objects into text box shapes: frame, rotation, paragraph
 * properties, line breaks and shape ids, along with its helpers for control bytes and creation
 * ids. A test fills a TextObject in points, calls add_text on a SlideHarness and compares the
 * shape with XML put together by frame, text_box_head and plain_run. Upright and rotated text
 * follow different layouts, with their own rules for width and paragraph properties. For rotated
 * text add_text also changes the object it is given, so some tests look at the object after the
 * call.
 */
#include "writers/presentation/pptx_slide_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pptx_test_support.h"

namespace velppt::testing {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::TextObject;

// Takes lengths already multiplied by 12700. An empty `rot` leaves the attribute out, while "0"
// writes it, a difference that separates upright text from text turned by zero.
std::string frame(long x, long y, long cx, long cy, const std::string& rot = "") {
  return "<a:xfrm" + (rot.empty() ? std::string() : " rot=\"" + rot + "\"") + "><a:off x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" +
         std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/></a:xfrm>";
}

// The harness has already built its writer by now, so this also shows that a writer adds nothing
// to the slide until it is asked to.
TEST(SlideWriterTest, SkeletonHoldsTheGroupHeader) {
  SlideHarness h;
  std::ostringstream out;
  h.slide->slide_xml.save(out, "", pugi::format_raw);
  EXPECT_EQ(out.str(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"Group 1\"/><p:cNvGrpSpPr/>"
            "<p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
            "<a:ext cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr></p:spTree></p:cSld></p:sld>");
}

TEST(SlideWriterTest, OneLineTextBoxIsWrittenExactly) {
  SlideHarness h;
  // The markup characters must come out escaped exactly once, as "&amp;" and not "&amp;amp;".
  TextObject text = text_lines({100, 200, 300, 220}, {{span_of("Hi & <you>", 12, 12)}});
  text.first_line_indent = 10;
  text.line_spacing = 14;
  h.writer.add_text(&text);
  // cx = (200 x 1.02 + 12) x 12700; indent 10 x 12700.
  EXPECT_EQ(h.shape(0), text_box_head(1000, frame(1270000, 2540000, 2743200, 254000)) +
                            "<a:p><a:pPr indent=\"127000\" algn=\"l\"><a:lnSpc><a:spcPts val=\"1400\"/>"
                            "</a:lnSpc></a:pPr>" +
                            plain_run("Hi &amp; &lt;you&gt;") + "</a:p></p:txBody></p:sp>");
}

TEST(SlideWriterTest, TextBoxFrames) {
  struct Case {
    const char* name;
    std::vector<std::vector<nimbel::common::TextSpan>> lines;
    std::string frame;
  };
  const std::vector<Case> cases = {
      // (200 x 1.02 + 12) x 12700: one line is widened.
      {"one line", {{span_of("a", 12, 12)}}, frame(1270000, 2540000, 2743200, 254000)},
      // (200 + 12) x 12700: two lines are not.
      {"two lines", {{span_of("a", 12, 12)}, {span_of("b", 10, 8)}}, frame(1270000, 2540000, 2692400, 254000)},
  };
  for (const Case& c : cases) {
    SlideHarness h;
    TextObject text = text_lines({100, 200, 300, 220}, c.lines);
    h.writer.add_text(&text);
    // Looks for the frame alone, so the cases do not depend on the paragraph XML. Position and
    // height agree in both; only the width differs.
    EXPECT_NE(h.shape(0).find(c.frame), std::string::npos) << c.name << ": " << h.shape(0);
  }
}

TEST(SlideWriterTest, QuarterTurnTextIsCentredAndTurned) {
  SlideHarness h;
  TextObject text = text_lines({100, 100, 120, 300}, {{span_of("Up", 24, 24)}});
  // A quarter turn in radians. The rot attribute counts 60000ths of a degree, so 90 degrees become
  // 5400000.
  text.rotation = 1.5707964f;
  h.writer.add_text(&text);
  // Upright box 200 + 3 wide and max(20, 24) high around the centre (110, 200).
  EXPECT_EQ(h.shape(0), text_box_head(1000, frame(107950, 2387600, 2578100, 304800, "5400000"), true) +
                            "<a:p><a:pPr marL=\"0\" marR=\"0\" indent=\"0\" algn=\"l\"><a:lnSpc>"
                            "<a:spcPts val=\"2400\"/></a:lnSpc><a:spcBef><a:spcPts val=\"0\"/></a:spcBef>"
                            "<a:spcAft><a:spcPts val=\"0\"/></a:spcAft></a:pPr>" +
                            plain_run("Up", 2400) + "</a:p></p:txBody></p:sp>");
  EXPECT_EQ(text.horizontal_alignment, nimbel::common::AlignmentType::kLeft);
}

TEST(SlideWriterTest, NegativeAngleIsTurnedByZeroWithTheRotatedLayout) {
  SlideHarness h;
  TextObject text = text_lines({100, 100, 200, 120}, {{span_of("x", 12, 12)}});
  // Any angle other than zero is enough to select the rotated layout here, even though the angle
  // written is "0" and the object's own rotation is 0 after the call.
  text.rotation = -0.5f;
  h.writer.add_text(&text);
  // Width 100 + 3, height max(20, 12), centred on (150, 110).
  EXPECT_NE(h.shape(0).find(frame(1250950, 1270000, 1308100, 254000, "0")), std::string::npos)
      << h.shape(0);
  EXPECT_NE(h.shape(0).find("anchor=\"ctr\""), std::string::npos);
  EXPECT_FLOAT_EQ(text.rotation, 0.0f);
}

TEST(SlideWriterTest, SmallRotatedTextIsRaisedToSevenPoints) {
  SlideHarness h;
  // The 5 pt span is below the limit of 7, and the whole line goes to 7 pt with it, the 30 pt span
  // included. The line spacing follows as 700.
  TextObject text = text_lines({100, 100, 120, 300}, {{span_of("a", 5), span_of("b", 30)}});
  text.lines.front().rotation = 1.5707964f;  // the first line's angle stands for the object's
  h.writer.add_text(&text);
  EXPECT_FLOAT_EQ(text.lines[0].spans[0].style.font_size, 7.0f);
  EXPECT_FLOAT_EQ(text.lines[0].spans[1].style.font_size, 7.0f);
  EXPECT_NE(h.shape(0).find("<a:lnSpc><a:spcPts val=\"700\"/>"), std::string::npos);

  SlideHarness large;
  // Exactly 7 pt does not count as small, so the 30 pt span beside it keeps its size.
  TextObject kept = text_lines({100, 100, 120, 300}, {{span_of("a", 7), span_of("b", 30)}});
  kept.rotation = 1.5707964f;
  large.writer.add_text(&kept);
  EXPECT_FLOAT_EQ(kept.lines[0].spans[1].style.font_size, 30.0f);
}

TEST(SlideWriterTest, CodeEndsEveryLineWithABreak) {
  // Each type gets a harness of its own, so front() is the shape just written. Three lines need
  // two breaks between them; code and algorithms have a third after the last line.
  const auto breaks = [](ObjectType type) {
    SlideHarness h;
    TextObject text = text_lines({0, 0, 100, 60}, {{span_of("a")}, {span_of("b")}, {span_of("c")}});
    text.type = type;
    h.writer.add_text(&text);
    return h.shapes().front().select_nodes(".//a:br").size();
  };
  EXPECT_EQ(breaks(ObjectType::kParagraph), 2u);
  EXPECT_EQ(breaks(ObjectType::kCode), 3u);
  EXPECT_EQ(breaks(ObjectType::kAlgorithm), 3u);
}

TEST(SlideWriterTest, ShapeIdsRunFromOneThousandAndSkipEmptyTexts) {
  SlideHarness h;
  // Neither an object without lines nor a null pointer writes a shape or uses up an id, so the
  // first real text still gets 1000.
  TextObject empty;
  h.writer.add_text(&empty);
  h.writer.add_text(nullptr);
  TextObject a = text_lines({0, 0, 10, 10}, {{span_of("a")}});
  TextObject b = text_lines({0, 0, 10, 10}, {{span_of("b")}});
  h.writer.add_text(&a);
  h.writer.add_text(&b);
  const auto shapes = h.shapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_STREQ(shapes[0].child("p:nvSpPr").child("p:cNvPr").attribute("name").value(), "TextBox 1000");
  EXPECT_STREQ(shapes[1].child("p:nvSpPr").child("p:cNvPr").attribute("id").value(), "1001");
}

TEST(SlideWriterTest, ControlBytesAreDropped) {
  // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
  // and the B would become part of it. Tab, line feed and carriage return stay.
  EXPECT_EQ(SlideWriter::excape_xml("A\x01" "B\tC\n\r\x1F"), "AB\tC\n\r");
  // Bytes from 0x7F up are kept, which leaves multi-byte UTF-8 characters whole.
  EXPECT_EQ(SlideWriter::excape_xml("\xC3\xA9\x7F"), "\xC3\xA9\x7F");
}

TEST(SlideWriterTest, CreationIdIsFourHexGroupsInBraces) {
  // The id is random, so only its form can be checked. A group may have fewer than 8 digits
  // because leading zeros are not required.
  EXPECT_TRUE(std::regex_match(SlideWriter::GenerateGuid(),
                               std::regex(R"(\{[0-9a-f]{1,8}-[0-9a-f]{1,8}-[0-9a-f]{1,8}-[0-9a-f]{1,8}\})")));
}

}  // namespace
}  // namespace velppt::testing
