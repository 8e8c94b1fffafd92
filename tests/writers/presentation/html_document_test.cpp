/*
 * Builds small documents through element handles, saves them and compares the whole file, line
 * breaks included. The constructor flag chooses between a body and a frameset, and appended
 * elements go into whichever was chosen.
 */
#include "writers/presentation/html_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../api/scratch_folder.h"
#include "../markup/markup_test_support.h"

namespace velhtml {
namespace {

using morvent::markup::testing::read_text;

TEST(HtmlDocumentTest, WritesElementsWithEndTagsAndVoidElementsWithout) {
  const morvent::testing::ScratchFolder scratch;
  HtmlDocument document(false);
  HtmlElement paragraph(document.AppendBodyElement(HtmlElementType::kP));
  HtmlElement span(paragraph.AppendChild(HtmlElementType::kSpan));
  span.SetStyle("color: red;");
  // In text the angle bracket and ampersand are escaped but quotes stay; in attribute values
  // quotes are escaped as well.
  span.SetText("a < b & \"c\"");
  HtmlElement image(paragraph.AppendChild(HtmlElementType::kImg));
  image.SetCommonAttribute("src", "x\".png");
  // Set after the children were appended, yet written before them: an element's own text comes
  // first.
  paragraph.SetText("first");
  // Constructing a handle with a parent appends the element, which stays in the document after the
  // temporary handle is gone.
  HtmlElement(document.GetBody(), HtmlElementType::kBr);
  // The control character is dropped, and the byte that is not valid UTF-8 becomes the three-byte
  // replacement character.
  HtmlElement(document.GetBody(), HtmlElementType::kA).SetCommonAttribute("name", "m\x01\xFF");
  ASSERT_TRUE(document.SaveToFile(scratch.file("d.html")));
  EXPECT_EQ(read_text(scratch.file("d.html")),
            "<html>\n"
            "<head></head>\n"
            "<body><p>first<span style=\"color: red;\">a &lt; b &amp; \"c\"</span>\n"
            "<img src=\"x&quot;.png\" />\n"
            "</p>\n"
            "<br />\n"
            "<a name=\"m\xEF\xBF\xBD\"></a>\n"
            "</body>\n"
            "</html>\n");
}

TEST(HtmlDocumentTest, FramesetDocumentHasTwoColumnsInPlaceOfTheBody) {
  const morvent::testing::ScratchFolder scratch;
  HtmlDocument document(true);
  HtmlElement frame(document.AppendBodyElement(HtmlElementType::kFrame));
  frame.SetCommonAttribute("name", "content");
  ASSERT_TRUE(document.SaveToFile(scratch.file("f.html")));
  EXPECT_EQ(read_text(scratch.file("f.html")),
            "<html>\n"
            "<head></head>\n"
            "<frameset cols=\"200pt,*\" rows=\"*\"><frame name=\"content\" />\n"
            "</frameset>\n"
            "</html>\n");
}

TEST(HtmlDocumentTest, UnwritablePathFailsAndLeavesNoFile) {
  const morvent::testing::ScratchFolder scratch;
  const HtmlDocument document(false);
  // Saving does not create the missing parent folder, so it returns false.
  EXPECT_FALSE(document.SaveToFile(scratch.file("missing/d.html")));
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace velhtml
