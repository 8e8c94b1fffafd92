// Titles, contents and running heads of one small document in the formats written as running
// text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../api/scratch_folder.h"
#include "fixtures/annotation_fixtures.h"
#include "fixtures/host_options.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/output_text.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace title_outputs {
namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions, CConvertCallback*);

std::string text_at(float size, float x, float y, const std::string& text) {
  return "BT /F1 " + std::to_string(size) + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text +
         ") Tj ET\n";
}

std::string leader(int dots) {
  std::string text;
  for (int i = 0; i < dots; ++i) text += ". ";
  return text;
}

// Body text of four lines from `y` down.
std::string body_at(float y) {
  const std::vector<std::string> rows = {
      "The body text of this guide runs over several lines in its common size, so that",
      "most of the characters on the page are set in it and the headings stand out from",
      "it by their size; a heading is set on a line of its own above the text it opens,",
      "and the running head above the text repeats on every page of the guide."};
  std::string content;
  for (const std::string& row : rows) {
    content += text_at(10.0f, 72.0f, y, row);
    y -= 12.0f;
  }
  return content;
}

// Both pages carry the running head "Field Guide" and a page foot. Page 1 is the contents:
// a title and two dotted entries, and a link to "Notes"; page 2 holds the chapter title
// "1 Basics", the numbered heading "1.1 Scope" and "Notes", a body-size heading that only the
// outline names (at depth 2).
bool make_guide(const std::string& path) {
  morvent::fixtures::AnnotatedPdf doc(2, "/Outlines 6 0 R");
  doc.pdf.add("<< /Type /Outlines /First 7 0 R /Last 7 0 R /Count 2 >>");
  doc.pdf.add("<< /Parent 6 0 R /Title (1 Basics) /Dest [5 0 R /XYZ 72 720 0] /First 8 0 R /Last 8 0 R /Count 1 >>");
  doc.pdf.add("<< /Parent 7 0 R /Title (Notes) /Dest [5 0 R /XYZ 72 420 0] >>");
  const std::string head = text_at(9.0f, 72.0f, 760.0f, "Field Guide");
  std::string contents = head + text_at(20.0f, 72.0f, 700.0f, "Contents");
  contents += text_at(11.0f, 72.0f, 660.0f, "1 Basics " + leader(60) + " 2");
  contents += text_at(11.0f, 90.0f, 640.0f, "1.1 Scope " + leader(56) + " 2");
  contents += body_at(600.0f) + text_at(9.0f, 290.0f, 40.0f, "Page 1");
  const int link = doc.pdf.add(
      "<< /Type /Annot /Subtype /Link /Rect [72 560 300 600] /Border [0 0 0] "
      "/Dest [5 0 R /XYZ 72 432 0] >>");
  doc.page(0, contents, {link});
  std::string chapter = head + text_at(20.0f, 72.0f, 700.0f, "1 Basics") + body_at(660.0f);
  chapter += text_at(14.0f, 72.0f, 580.0f, "1.1 Scope") + body_at(550.0f);
  chapter += text_at(10.0f, 72.0f, 420.0f, "Notes") + body_at(400.0f);
  chapter += text_at(9.0f, 290.0f, 40.0f, "Page 2");
  doc.page(1, chapter, {});
  return doc.save(path);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class TitleOutputsTest : public morvent::base::testing::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ASSERT_TRUE(make_guide(scratch_.file("guide.pdf")));
  }
  // The guide converted as the command-line host converts it.
  std::string convert(ConversionFunction function, const std::string& name) {
    const std::string out = scratch_.file(name);
    const CConvertOptions options =
        function == Zorv_StartPDFToWord ? morvent::fixtures::host_docx_options() : morvent::fixtures::host_options();
    EXPECT_EQ(function(scratch_.file("guide.pdf").c_str(), "", out.c_str(), options, nullptr), 0);
    return out;
  }
  morvent::testing::ScratchFolder scratch_;
};

TEST_F(TitleOutputsTest, MarkdownHeadingsContentsAndRunningHead) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string path = convert(Zorv_StartPDFToMarkdown, "guide.md");
  const std::string markdown = morvent::fixtures::markdown_outputs(path).at("guide.md");
  const std::vector<std::string> lines = lines_of(markdown);
  struct Heading {
    const char* marks;
    const char* title;
  };
  for (const Heading& heading :
       {Heading{"# ", "Contents"}, Heading{"# ", "1 Basics"}, Heading{"## ", "1\\.1 Scope"}, Heading{"## ", "Notes"}}) {
    const std::string expected = std::string(heading.marks) + heading.title + "  ";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n" << markdown;
  }
  // One entry a line, each a link to its title.
  const std::regex entry(R"(^\[1(\\\.1)? (Basics|Scope)[^\]]*\]\(#[^)]+\)  $)");
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_match(line, entry); }),
      2)
      << markdown;
  // The running head once per page, in the page's head block and never as body text.
  EXPECT_EQ(count_of(markdown, "Field Guide"), 2u) << markdown;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Field Guide  "), 0) << markdown;
}

TEST_F(TitleOutputsTest, HtmlHeadingsOfTheirLevels) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string path = convert(Zorv_StartPDFToHtml, "guide.html");
  pugi::xml_document html;
  ASSERT_TRUE(html.load_file(path.c_str()));
  struct Heading {
    const char* tag;
    const char* text;
  };
  for (const Heading& heading : {Heading{"h1", "1 Basics"}, Heading{"h2", "1.1 Scope"}, Heading{"h2", "Notes"}}) {
    const std::string query = std::string("//") + heading.tag + "[span[starts-with(., '" + heading.text + "')]]";
    EXPECT_TRUE(html.select_node(query.c_str())) << query;
  }
}

// Word gives a bookmarked heading the outline's level as its heading style; headings that no
// link targets keep their paragraph style.
TEST_F(TitleOutputsTest, WordHeadingStyleFromTheOutlineOfABookmarkedHeading) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string path = convert(Zorv_StartPDFToWord, "guide.docx");
  EXPECT_OOXML_VALID(path);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(morvent::fixtures::zip_entries(path)["word/document.xml"].c_str()));
  std::map<std::string, std::string> styles;  // paragraph text -> style id
  for (const pugi::xpath_node& paragraph : document.select_nodes("//w:body/w:p")) {
    std::string text;
    for (const pugi::xpath_node& run : paragraph.node().select_nodes(".//w:t")) text += run.node().child_value();
    styles[text] = paragraph.node().select_node("w:pPr/w:pStyle/@w:val").attribute().value();
  }
  ASSERT_EQ(styles.count("Notes"), 1u);
  for (const auto& [text, style] : styles) {
    if (text == "Notes") {
      EXPECT_EQ(style, "Heading2");
    } else {
      EXPECT_NE(style.rfind("Heading", 0), 0u) << text;
    }
  }
}

// Each contents entry is its title and page number on a line of its own; the running head is a
// page's first line and its foot its last, once each.
TEST_F(TitleOutputsTest, PlainTextHasOneLinePerContentsEntryAndItsRunningHeadOncePerPage) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::vector<std::string> lines =
      lines_of(morvent::fixtures::output_text(convert(Zorv_StartPDFToTxt, "guide.txt")));
  const auto holding = [&](const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "1 Basics 2"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "1.1 Scope 2"), 1);
  EXPECT_EQ(holding("Field Guide"), 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Field Guide");
  EXPECT_EQ(holding("Page 1"), 1);
  EXPECT_EQ(holding("Page 2"), 1);
  const auto page_one_foot = std::find(lines.begin(), lines.end(), "Page 1");
  ASSERT_NE(page_one_foot, lines.end());
  ASSERT_NE(page_one_foot + 1, lines.end());
  EXPECT_EQ(*(page_one_foot + 1), "") << "the foot ends its page";
}

}  // namespace
}  // namespace title_outputs
