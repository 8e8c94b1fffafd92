/*
 * Compares the generated styles part with expected text after a series of style operations on a
 * document. Those operations build up a list that build_styles_xml writes after a constant head
 * and constant document defaults; styles_after_defaults cuts these away so that a test states just
 * its own styles. Call order matters: styles appear in the order their ids were first added, and a
 * later call with the same id changes the style where it stands. The last test writes a document
 * that uses its styles and validates it.
 */
#include "docx/writer/styles_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

// Not passed through compact_xml, so the space that separates the two namespace attributes has to
// open the second literal.
const std::string kHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:styles xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";

// Sizes are in half-points, so 22 means 11 pt; with the auto rule, line counts in 240ths, so 240
// is single spacing.
const std::string kDefaults = compact_xml(R"(<w:docDefaults>
    <w:rPrDefault><w:rPr>
      <w:rFonts w:cstheme="minorBidi" w:hAnsiTheme="minorHAnsi" w:eastAsiaTheme="minorHAnsi"
        w:asciiTheme="minorHAnsi"/>
      <w:sz w:val="22"/><w:szCs w:val="22"/>
      <w:lang w:val="en-US" w:bidi="ar-SA" w:eastAsia="en-US"/>
    </w:rPr></w:rPrDefault>
    <w:pPrDefault><w:pPr>
      <w:widowControl w:val="0"/><w:overflowPunct w:val="1"/>
      <w:autoSpaceDE w:val="0"/><w:autoSpaceDN w:val="0"/>
      <w:spacing w:lineRule="auto" w:line="240" w:before="0" w:after="0"/>
      <w:ind w:left="0" w:right="0"/>
      <w:jc w:val="left"/>
    </w:pPr></w:pPrDefault>
  </w:docDefaults>)");

// The styles after the document defaults.
std::string styles_after_defaults(const model::Doc& doc) {
  const std::string text = serialize::detail::build_styles_xml(doc);
  const std::string prefix = kHead + kDefaults;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. It is a non-fatal check because a fatal gtest assertion cannot be used in a function
  // that returns a value.
  EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
  const std::string tail = "</w:styles>";
  // Guards the unsigned subtraction below, which would wrap for a text shorter than prefix and
  // tail. Returning the whole text lets the caller's comparison fail and show it.
  if (text.size() < prefix.size() + tail.size()) return text;
  return text.substr(prefix.size(), text.size() - prefix.size() - tail.size());
}

TEST(StylesXml, NoOperationGivesOnlyTheDefaults) {
  EXPECT_EQ(serialize::detail::build_styles_xml(model::Doc()),
            kHead + kDefaults + "</w:styles>");
}

// Level 0 becomes 1 and level 12 becomes 9, and three requests for level 2 give one style. Output
// follows the first request for each id, hence 1, 9, 2. The outline level counts from zero, so
// Heading9 carries 8; the TOC style has no paragraph properties at all.
TEST(StylesXml, HeadingAndTocLevelsAreClampedAndWrittenOnce) {
  model::Doc doc;
  doc.ensureHeadingStyle(0);
  doc.ensureHeadingStyle(12);
  for (int i = 0; i < 3; ++i) doc.ensureHeadingStyle(2);
  doc.ensureTocStyle(3);
  EXPECT_EQ(styles_after_defaults(doc), compact_xml(R"(
      <w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="Heading 1"/>
        <w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext w:val="0"/><w:keepLines w:val="0"/>
        <w:outlineLvl w:val="0"/></w:pPr></w:style>
      <w:style w:type="paragraph" w:styleId="Heading9"><w:name w:val="Heading 9"/>
        <w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext w:val="0"/><w:keepLines w:val="0"/>
        <w:outlineLvl w:val="8"/></w:pPr></w:style>
      <w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="Heading 2"/>
        <w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext w:val="0"/><w:keepLines w:val="0"/>
        <w:outlineLvl w:val="1"/></w:pPr></w:style>
      <w:style w:type="paragraph" w:styleId="TOC3"><w:name w:val="TOC 3"/>
        <w:basedOn w:val="Normal"/><w:qFormat/></w:style>)"));
}

TEST(StylesXml, ParagraphStylesWriteSizesAndToggles) {
  model::Doc doc;
  model::ParagraphStyle paragraph;
  paragraph.line = 360;
  paragraph.lineRule = "auto";
  paragraph.spacingAfter = 120;
  paragraph.indentFirstLine = 420;
  paragraph.jc = 2;
  model::RunStyle run;
  // Sizes double into half-points: 10.5 gives 21. The 0.2 pt used for the second style would come
  // to 0.4, and is written as 1 instead of vanishing to 0.
  run.sizePt = 10.5;
  run.ascii = "Arial";
  // An empty name falls back to the id, and an empty base leaves w:basedOn out. Bold, italic and
  // underline that were not set are written as explicit "off" values, so the style does not
  // inherit them.
  doc.upsertParagraphStyle("Body", "", "", paragraph, run);
  model::RunStyle tiny;
  tiny.sizePt = 0.2;
  tiny.bold = tiny.italic = tiny.underline = true;
  doc.upsertParagraphStyle("Tiny", "Tiny text", "Body", model::ParagraphStyle(), tiny);
  // A style without an id is dropped, since nothing could refer to it.
  doc.upsertParagraphStyle("", "nameless", "", model::ParagraphStyle(), model::RunStyle());
  EXPECT_EQ(styles_after_defaults(doc), compact_xml(R"(
      <w:style w:type="paragraph" w:styleId="Body"><w:name w:val="Body"/><w:qFormat/>
        <w:pPr><w:spacing w:after="120" w:line="360" w:lineRule="auto"/>
          <w:ind w:firstLine="420"/><w:jc w:val="right"/></w:pPr>
        <w:rPr><w:rFonts w:ascii="Arial"/><w:b w:val="0"/><w:i w:val="0"/>
          <w:sz w:val="21"/><w:szCs w:val="21"/><w:u w:val="none"/></w:rPr></w:style>
      <w:style w:type="paragraph" w:styleId="Tiny"><w:name w:val="Tiny text"/>
        <w:basedOn w:val="Body"/><w:qFormat/><w:pPr/>
        <w:rPr><w:b/><w:i/><w:sz w:val="1"/><w:szCs w:val="1"/><w:u w:val="single"/></w:rPr></w:style>)"));
}

TEST(StylesXml, StyleXmlReplacesInPlaceAndIsUpdatedByLaterOperations) {
  model::Doc doc;
  EXPECT_FALSE(doc.upsertStyleXml(""));
  doc.ensureHeadingStyle(1);
  // The w:styles wrapper is opened up: A and B are appended behind Heading1, while its
  // w:docDefaults is ignored and the fixed defaults stay.
  doc.upsertStyleXml(R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
      <w:docDefaults/>
      <w:style w:type="paragraph" w:styleId="A"><w:name w:val="A"/></w:style>
      <w:style w:type="paragraph" w:styleId="B"><w:name w:val="B"/></w:style></w:styles>)");
  // The namespace is the right one but the prefix is x, and no style C is expected: elements are
  // recognised by their literal w: prefix.
  doc.upsertStyleXml(R"(<x:style xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main" x:styleId="C"/>)");
  // Replaces the generated heading at its old place, ahead of A and B. The fragment has no w:type,
  // so the attribute is added later and stands after w:styleId in the expected text.
  doc.upsertStyleXml("<w:style w:styleId=\"Heading1\"><w:name w:val=\"Mine\"/><w:rPr><w:b w:val=\"0\"/>"
                     "</w:rPr></w:style>");
  // Malformed XML leaves the styles collected so far unchanged.
  doc.upsertStyleXml("<w:style w:styleId=\"broken\"");
  model::RunStyle bold;
  bold.bold = true;
  doc.upsertParagraphStyle("A", "", "", model::ParagraphStyle(), bold);
  doc.upsertParagraphStyle("Heading1", "", "", model::ParagraphStyle(), bold);
  // Ensuring the heading again restores its name, base and paragraph properties over the replaced
  // XML, but keeps the run properties element.
  doc.ensureHeadingStyle(1);
  EXPECT_EQ(styles_after_defaults(doc), compact_xml(R"(
      <w:style w:styleId="Heading1" w:type="paragraph"><w:name w:val="Heading 1"/>
        <w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext w:val="0"/><w:keepLines w:val="0"/>
        <w:outlineLvl w:val="0"/></w:pPr>
        <w:rPr><w:b w:val="0"/><w:i w:val="0"/><w:u w:val="none"/></w:rPr></w:style>
      <w:style w:type="paragraph" w:styleId="A"><w:name w:val="A"/><w:qFormat/><w:pPr/>
        <w:rPr><w:b/><w:i w:val="0"/><w:u w:val="none"/></w:rPr></w:style>
      <w:style w:type="paragraph" w:styleId="B"><w:name w:val="B"/></w:style>)"));
}

TEST(StylesXml, ForbiddenCharactersFromStyleXmlDoNotReachThePart) {
  model::Doc doc;
  // XML 1.0 forbids U+0001 even as a character reference, yet the parser accepts it here. The
  // writer has to drop it, turning a, U+0001, b into ab.
  doc.upsertStyleXml(R"(<w:style w:type="paragraph" w:styleId="S"><w:name w:val="a&#1;b"/></w:style>)");
  const std::string text = serialize::detail::build_styles_xml(doc);
  EXPECT_NE(text.find(R"(<w:name w:val="ab"/>)"), std::string::npos) << text;
}

TEST(StylesXml, StyledDocumentPassesTheSchemas) {
  model::Doc doc;
  doc.setDefaultLanguage("zh-CN");
  doc.ensureHeadingStyle(1);
  doc.ensureTocStyle(1);
  model::ParagraphStyle paragraph;
  paragraph.spacingBefore = 240;
  paragraph.jc = 1;
  model::RunStyle run;
  run.sizePt = 16;
  run.eastAsia = "SimSun";
  doc.upsertParagraphStyle("Heading1", "heading 1", "", paragraph, run);
  // Normal is defined because the heading style names it as its base.
  doc.upsertParagraphStyle("Normal", "Normal", "", model::ParagraphStyle(), model::RunStyle());
  doc.styleDefaults.runDefaults.alpha = 0.5;
  doc.appendParagraph("Title").style.styleId = "Heading1";
  ScratchDir dir;
  const std::string path = dir.file("styles.docx");
  ASSERT_FALSE(write_and_read(doc, path).empty());
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing
