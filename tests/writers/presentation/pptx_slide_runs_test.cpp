/*
 * Checks the runs written for lines of text and the hyperlink relationships that come with them.
 * write_lines sends the lines through one harness, whose slide collects the relationships while
 * the runs refer to them by id. Expected XML is put together from small helpers, so tests state
 * only which text carries which id. A link whose target is refused leaves a plain run and no
 * relationship.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pptx_test_support.h"

namespace velppt::testing {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Differs from a plain span only in the link flag and the target, so the expected runs can share
// the remaining properties.
TextSpan link(const std::string& text, const std::string& target) {
  TextSpan span = span_of(text);
  span.style.hyperlink = true;
  span.style.link_target = target;
  return span;
}

// Writes the lines into one paragraph; returns the paragraph's XML.
std::string write_lines(SlideHarness& h, const std::vector<TextLine>& lines) {
  // The document owns the paragraph node, so it has to live until the XML has been turned into a
  // string.
  pugi::xml_document holder;
  pugi::xml_node paragraph = holder.append_child("a:p");
  for (const TextLine& line : lines) h.writer.write_line_runs(paragraph, line);
  return node_xml(paragraph);
}

TextLine line_of(std::vector<TextSpan> spans) {
  TextLine line;
  line.spans = std::move(spans);
  return line;
}

// The link element stands last among the run properties, after the font, as the schema orders
// them. The colour stays black, so no link colour is expected.
std::string link_run(const std::string& text, const std::string& id) {
  return "<a:r><a:rPr kumimoji=\"1\" sz=\"1200\" b=\"0\" i=\"0\" spc=\"0\"><a:solidFill>"
         "<a:srgbClr val=\"000000\"/></a:solidFill><a:latin typeface=\"\"/><a:hlinkClick r:id=\"" +
         id + "\"/></a:rPr><a:t>" + text + "</a:t></a:r>";
}

// The external mode tells the reader that the target is an address and not a part of the package.
std::string hyperlink(const std::string& id, const std::string& target) {
  return "<Relationship Id=\"" + id +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
         "Target=\"" + target + "\" TargetMode=\"External\"/>";
}

// Left without its closing tag so that the tests can append links before closing it. The layout
// holds rId1, which is why the first link is rId2.
constexpr const char* kLayoutRelationship =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/slideLayout\" Target=\"../slideLayouts/slideLayout1.xml\"/>";

// Neighbouring spans with one target stay separate runs but use the same id.
TEST(SlideRunsTest, SameTargetSpansShareOneRelationship) {
  SlideHarness h;
  const std::string xml = write_lines(
      h, {line_of({link("Go ", "https://a.example/x"), link("there", "https://a.example/x"), span_of(" now")})});
  EXPECT_EQ(xml, "<a:p>" + link_run("Go ", "rId2") + link_run("there", "rId2") + plain_run(" now") + "</a:p>");
  EXPECT_EQ(h.relationships(),
            std::string(kLayoutRelationship) + hyperlink("rId2", "https://a.example/x") + "</Relationships>");
}

// Traced through: a gets rId2, b has a new target and gets rId3, and c starts a new line and gets
// rId4 although its target equals that of b. Sharing thus ends with the line, and 5 is the next
// free number.
TEST(SlideRunsTest, LinkGroupsSplitByTargetAndByLine) {
  SlideHarness h;
  write_lines(h, {line_of({link("a", "http://one.example"), link("b", "mailto:x@y.example")}),
                  line_of({link("c", "mailto:x@y.example")})});
  EXPECT_EQ(h.relationships(), std::string(kLayoutRelationship) + hyperlink("rId2", "http://one.example") +
                                   hyperlink("rId3", "mailto:x@y.example") +
                                   hyperlink("rId4", "mailto:x@y.example") + "</Relationships>");
  EXPECT_EQ(h.slide->next_rel_number, 5);
}

// The text must survive when its link is dropped. The other tests show http, https and mailto
// targets being written; here a script, an empty target, a file and a relative path are not.
TEST(SlideRunsTest, UnsafeOrEmptyLinkTargetsAreWrittenAsPlainText) {
  for (const std::string target : {"javascript:alert(1)", "", "file:///etc/passwd", "relative/page"}) {
    // A new harness for each target, so that a relationship written for one cannot show up in the
    // check of the next.
    SlideHarness h;
    EXPECT_EQ(write_lines(h, {line_of({link("click", target)})}), "<a:p>" + plain_run("click") + "</a:p>")
        << target;
    EXPECT_EQ(h.relationships(), std::string(kLayoutRelationship) + "</Relationships>") << target;
  }
}

// Each case sets a few fields of a default style and expects the complete properties, so an
// attribute written without need fails as well.
TEST(SlideRunsTest, RunProperties) {
  struct Case {
    const char* name;
    nimbel::common::Style style;
    std::string properties;
  };
  nimbel::common::Style tiny;
  // Sizes under one point are raised to it: 0.8 gives 100 and not 80.
  tiny.font_size = 0.8f;
  nimbel::common::Style decorated;
  decorated.font_size = 10.5f;
  decorated.bold = true;
  decorated.italic = true;
  decorated.small_caps = true;
  decorated.strike_through = true;
  decorated.underline = true;
  // Underline and overline together come out as one wavy underline.
  decorated.overline = true;
  // Spacing is in hundredths of a point, so -0.5 gives -50.
  decorated.char_spacing = -0.5f;
  // The component 1 must be padded to 01, giving FF1001.
  decorated.color = {255, 16, 1, 255};
  decorated.font_family = "Liberation Serif";
  nimbel::common::Style underlined;
  // The horizontal scale goes into the font size: 50 percent of the default 12 pt gives 600.
  underlined.horizontal_scale = 50;
  underlined.underline = true;
  underlined.has_background = true;
  underlined.background_color = {255, 255, 0, 255};
  nimbel::common::Style doubled;
  // The single and the double flags are both set, and the double form must win for underline and
  // strike.
  doubled.underline = true;
  doubled.double_underline = true;
  doubled.strike_through = true;
  doubled.double_strike = true;
  const std::vector<Case> cases = {
      {"tiny", tiny,
       "<a:rPr sz=\"100\" b=\"0\" i=\"0\" spc=\"0\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/>"
       "</a:solidFill><a:latin typeface=\"\"/></a:rPr>"},
      {"decorated", decorated,
       "<a:rPr sz=\"1050\" b=\"1\" i=\"1\" cap=\"small\" strike=\"sngStrike\" u=\"wavy\" spc=\"-50\" dirty=\"0\">"
       "<a:solidFill><a:srgbClr val=\"FF1001\"/></a:solidFill><a:latin typeface=\"Liberation Serif\"/></a:rPr>"},
      {"underlined", underlined,
       "<a:rPr sz=\"600\" b=\"0\" i=\"0\" u=\"sng\" spc=\"0\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/>"
       "</a:solidFill><a:highlight><a:srgbClr val=\"FFFF00\"/></a:highlight><a:latin typeface=\"\"/></a:rPr>"},
      {"doubled", doubled,
       "<a:rPr sz=\"1200\" b=\"0\" i=\"0\" strike=\"dblStrike\" u=\"dbl\" spc=\"0\" dirty=\"0\"><a:solidFill>"
       "<a:srgbClr val=\"000000\"/></a:solidFill><a:latin typeface=\"\"/></a:rPr>"},
  };
  for (const Case& c : cases) {
    SlideHarness h;
    TextSpan span;
    span.style = c.style;
    span.text = "t";
    EXPECT_EQ(write_lines(h, {line_of({span})}), "<a:p><a:r>" + c.properties + "<a:t>t</a:t></a:r></a:p>")
        << c.name;
  }
}

}  // namespace
}  // namespace velppt::testing
