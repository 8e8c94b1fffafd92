/*
 * Saves hand-built pages through DocxMaker and checks the XML that lands in word/document.xml. A
 * test fills TextObjects, wraps them with page_with, and hands the page to WrittenPage, whose
 * constructor does the whole round trip: save, validate, unzip, parse. The test then looks up a
 * paragraph by its opening text and reads properties from there, or queries the body with XPath
 * for frames and bookmarks. Lookups return the first match, so texts on one page need distinct
 * beginnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/docx_test_support.h"
#include "docx/maker/docx_maker.h"
#include "docx_text_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace morvent::conversion::docx::docx_maker_text_cases {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using testing::line;
using testing::span;
using testing::text_of;

PageObject page_object(const TextObject& text) {
  // Relies on a newly constructed kParagraph object already having a text payload, since
  // get_text() is dereferenced at once. The object takes its rect from the text, so set text.rect
  // before calling.
  PageObject object(ObjectType::kParagraph, text.rect, 1.0f, 0);
  *object.get_text() = text;
  return object;
}

Page page_with(int number, const std::vector<TextObject>& texts) {
  Page page;
  page.number = number;
  page.page_width = 595;
  page.page_height = 842;
  for (const auto& text : texts) page.objects.push_back(page_object(text));
  return page;
}

// Saves `page` as a document in Chinese and returns its body.
struct WrittenPage {
  // Uses EXPECT because gtest's fatal assertions cannot be used in a constructor. A failed save is
  // therefore recorded and the code below still runs.
  explicit WrittenPage(Page page) {
    std::vector<Page> pages;
    pages.push_back(std::move(page));
    DocxMaker maker;
    maker.set_pages(pages);
    const std::string path = dir.file("text.docx");
    EXPECT_TRUE(maker.save(path, "zh-CN"));
    EXPECT_OOXML_VALID(path);
    const auto entries = morvent::fixtures::zip_entries(path);
    xml.load_string(entries.at("word/document.xml").c_str());
    body = xml.document_element().child("w:body");
  }

  // The first paragraph of the body or of a text box whose text starts with `prefix`.
  pugi::xml_node paragraph(const std::string& prefix) const {
    // Only the first run is compared, so the prefix must lie within that run's text. A paragraph
    // that opens with a textless run, such as one holding a drawing, is not found by its later
    // words.
    for (pugi::xpath_node found : body.select_nodes(".//w:p[w:r/w:t]")) {
      if (std::string(found.node().child("w:r").child_value("w:t")).rfind(prefix, 0) == 0) return found.node();
    }
    // A null node. pugixml lets callers read through it and yields empty strings, so a check that
    // expects "" or a missing attribute proves nothing unless another check shows that the
    // paragraph exists.
    return {};
  }

  razizov::testing::ScratchDir dir;
  pugi::xml_document xml;
  // A handle into xml, valid only while that document lives and is not loaded again.
  pugi::xml_node body;
};

TEST(DocxMakerTextTest, BookmarkNamedAfterPageAndDestination) {
  TextObject title = text_of({line({span("Results")})});
  title.is_bookmark_target = true;
  title.bookmark_point = {72, 540.5f};
  const WrittenPage written(page_with(3, {title}));
  const pugi::xml_node p = written.paragraph("Results");
  ASSERT_TRUE(p);
  // The page part of the name counts from zero, so page 3 gives 2. The coordinates follow without
  // trailing zeros: 72 and 540.5.
  EXPECT_STREQ(p.child("w:bookmarkStart").attribute("w:name").value(), "_bookmark_2_72_540.5");
  // WordprocessingML pairs a bookmark's start and end by id, so differing ids would leave the
  // range open.
  EXPECT_STREQ(p.child("w:bookmarkEnd").attribute("w:id").value(),
               p.child("w:bookmarkStart").attribute("w:id").value());
  EXPECT_FALSE(p.child("w:pPr").child("w:pStyle")) << "no outline entry, no heading style";
}

TEST(DocxMakerTextTest, DestinationsNoObjectTookAreAnchoredOnceAtThePageStart) {
  TextObject title = text_of({line({span("Results")})});
  title.is_bookmark_target = true;
  title.bookmark_point = {72, 540.5f};
  Page page = page_with(3, {title});
  // The title's own destination, one whose object was not written, and that one again.
  page.bookmark_points = {{72, 540.5f}, {0, 0}, {0, 0}};
  const WrittenPage written(std::move(page));
  std::vector<std::string> names;
  for (pugi::xpath_node start : written.body.select_nodes(".//w:bookmarkStart")) {
    names.emplace_back(start.node().attribute("w:name").value());
  }
  // Three points give two bookmarks: the title keeps its own, and the repeated {0, 0} is written
  // once. The page-start anchor comes first because it precedes the title in the body.
  EXPECT_EQ(names, (std::vector<std::string>{"_bookmark_2_0_0", "_bookmark_2_72_540.5"}));
  EXPECT_TRUE(written.paragraph("Results").child("w:bookmarkStart"));
}

TEST(DocxMakerTextTest, EastAsianLanguageExceptInLatinOnlyOcrLines) {
  nimbel::common::TextSpan ocr = span("Scanned words");
  ocr.is_ocr = true;
  const WrittenPage written(page_with(1, {text_of({line({span("Typed words")})}), text_of({line({ocr})})}));
  const pugi::xml_node typed = written.paragraph("Typed").child("w:r").child("w:rPr");
  // This is the language passed to save(), present although the words are Latin. The OCR line
  // below, equally Latin, must carry no East Asian attributes at all.
  EXPECT_STREQ(typed.child("w:lang").attribute("w:eastAsia").value(), "zh-CN");
  EXPECT_STREQ(typed.child("w:rFonts").attribute("w:eastAsia").value(), "Arial");
  const pugi::xml_node scanned = written.paragraph("Scanned").child("w:r").child("w:rPr");
  EXPECT_FALSE(scanned.child("w:lang").attribute("w:eastAsia"));
  EXPECT_FALSE(scanned.child("w:rFonts").attribute("w:eastAsia"));
  EXPECT_STREQ(scanned.child("w:rFonts").attribute("w:hint").value(), "default");
}

// Each paragraph's runs tag their own script; the Thai code page of a Latin run's face counts for nothing.
TEST(DocxMakerTextTest, RunLanguagesFollowTheirText) {
  struct Case {
    const char* text;
    nimbel::common::FontLanguage face;
    const char *lang, *east_asia, *bidi;
  };
  // An empty expected value also matches an absent attribute, because pugixml returns "" for both.
  // Every row expects zh-CN for East Asian text, so a paragraph that was not found still fails.
  const Case cases[] = {
      {"Latin words", nimbel::common::FontLanguage::kThai, "en-US", "zh-CN", ""},
      {"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", nimbel::common::FontLanguage::kLatin, "", "zh-CN", "th-TH"},
      {"\u4E2D\u6587\u5B57", nimbel::common::FontLanguage::kLatin, "", "zh-CN", ""},
      {"\u0627\u0644\u0639\u0631\u0628\u064A\u0629", nimbel::common::FontLanguage::kLatin, "", "zh-CN", "ar-SA"},
  };
  std::vector<TextObject> texts;
  for (const Case& c : cases) {
    nimbel::common::TextSpan run = span(c.text);
    run.style.language = c.face;
    texts.push_back(text_of({line({run})}));
  }
  const WrittenPage written(page_with(1, texts));
  for (const Case& c : cases) {
    const pugi::xml_node lang = written.paragraph(c.text).child("w:r").child("w:rPr").child("w:lang");
    EXPECT_STREQ(lang.attribute("w:val").value(), c.lang) << c.text;
    EXPECT_STREQ(lang.attribute("w:eastAsia").value(), c.east_asia) << c.text;
    EXPECT_STREQ(lang.attribute("w:bidi").value(), c.bidi) << c.text;
  }
}

TEST(DocxMakerTextTest, RotatedAndVerticalTextGoIntoFrames) {
  TextObject rotated = text_of({line({span("Sideways")})}, {500, 300, 520, 500});
  // Rotation is in radians. At a quarter turn the text direction inside the frame changes
  // (vert='vert'), whereas the tilted text turns the frame itself.
  rotated.rotation = 1.5707963f;  // a quarter turn: an upright frame whose lines run downwards
  TextObject tilted = text_of({line({span("Tilted")})}, {300, 300, 400, 400});
  tilted.rotation = 0.7853982f;  // an eighth of a turn: a frame turned by 45 degrees
  TextObject vertical = text_of({line({span("Upright")})}, {50, 300, 70, 500});
  // Vertical writing is a property of the line, not a rotation: the object's angle is left alone
  // and the result is checked as a vertical-ideographic text box.
  vertical.lines.front().horizontal = false;
  const WrittenPage written(page_with(1, {rotated, tilted, vertical, text_of({line({span("Body")})})}));
  const pugi::xml_node sideways = written.paragraph("Sideways");
  ASSERT_TRUE(sideways);
  EXPECT_STREQ(sideways.parent().name(), "w:txbxContent");
  EXPECT_TRUE(written.body.select_node(".//wps:wsp[.//w:t='Sideways']/wps:bodyPr[@vert='vert']"));
  const pugi::xml_node turned = written.body.select_node(".//wps:wsp[.//w:t='Tilted']/wps:spPr/a:xfrm").node();
  // DrawingML counts angles in 60000ths of a degree: 45 x 60000 = 2700000. The tolerance of 2
  // absorbs rounding from float radians.
  EXPECT_NEAR(turned.attribute("rot").as_llong(), 2700000, 2);
  const pugi::xml_node upright = written.paragraph("Upright");
  ASSERT_TRUE(upright);
  EXPECT_STREQ(upright.parent().name(), "w:txbxContent");
  EXPECT_TRUE(written.body.select_node(".//v:textbox[@style='layout-flow:vertical-ideographic']"));
  EXPECT_STREQ(written.paragraph("Body").parent().name(), "w:body");
}

TEST(DocxMakerTextTest, CaptionUnderAPictureGetsItsLabelLineHeight) {
  struct Case {
    const char* name;
    float line_box_height;
    const char* line;
  };
  // A 9 pt caption 10 pt below a picture it overlaps entirely: 0.85 x 9 = 7.65 pt unless the
  // line box is taller.
  const Case cases[] = {{"font share", 7, "153"}, {"line box", 8, "160"}};
  for (const Case& c : cases) {
    nimbel::common::TextSpan words = span("Figure 1");
    words.style.font_size = 9;
    TextObject caption = text_of({line({words})}, {120, 210, 280, 222});
    // Only the line's box varies between the cases. The caption's own rect stays 12 pt high, so
    // the expected heights cannot come from it.
    caption.lines.front().rect = {120, 210, 280, 210 + c.line_box_height};
    Page page = page_with(1, {caption});
    nimbel::common::FatObject fat;
    fat.members.emplace_back(ObjectType::kFigure, nimbel::common::Rect{100, 100, 300, 200}, 1.0f, 1);
    page.fat_objects.push_back(fat);
    const WrittenPage written(std::move(page));
    const pugi::xml_node spacing = written.paragraph("Figure").child("w:pPr").child("w:spacing");
    EXPECT_STREQ(spacing.attribute("w:line").value(), c.line) << c.name;
    EXPECT_STREQ(spacing.attribute("w:lineRule").value(), "exact") << c.name;
  }
}

// A one-line paragraph whose glyphs are `advance` apart with ink 4 pt inside each pen.
TextObject pen_line(const std::string& text, float left, float top, float size, float advance) {
  nimbel::common::TextSpan words = span(text);
  words.style.font_size = size;
  // Walks bytes, one glyph each, so the text must be ASCII. char_value holds the pen position
  // after the glyph, which is where the next glyph's origin lies.
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char c;
    c.code_point = static_cast<unsigned char>(text[i]);
    c.origin = {left + advance * static_cast<float>(i), top + size};
    c.box = {c.origin.x + 4, top, c.origin.x + advance - 4, top + size * 0.7f};
    c.char_value = c.origin.x + advance;
    words.chars.push_back(c);
  }
  // The paragraph's rect covers ink, not pens. "Berlin" at 100 with an advance of 48 has pens from
  // 100 to 388 but a rect from 104 to 384.
  TextObject paragraph = text_of({line({words})}, {left + 4, top, left + advance * text.size() - 4, top + size * 0.7f});
  paragraph.lines.front().rect = paragraph.rect;
  paragraph.line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  paragraph.line_spacing = size;
  return paragraph;
}

// The shared frame of a fat object's text is sized from ink; it must hold the glyph pens (or the
// last letter wraps) and every line box (or the word processor hides the last lines).
TEST(DocxMakerTextTest, SharedFatFrameHoldsItsPensAndLines) {
  const TextObject title = pen_line("Berlin", 100, 500, 60, 48);
  const TextObject credit = pen_line("Photos", 102, 548, 12, 8);
  Page page = page_with(1, {});
  nimbel::common::FatObject fat;
  fat.group_value = 1;
  // The union of both ink rects, with the bottom rounded up from 548 + 0.7 x 12 = 556.4. It is 57
  // pt high, while the two exact line spacings alone need 60 + 12 = 72 pt.
  fat.rect = {104, 500, 384, 557};
  fat.members.push_back(page_object(title));
  fat.members.push_back(page_object(credit));
  page.fat_objects.push_back(fat);
  const WrittenPage written(std::move(page));
  const pugi::xml_node box = written.paragraph("Berlin").parent();
  // Fatal on purpose: with no frame the loop below would add up nothing, and the height check
  // would compare against zero.
  ASSERT_STREQ(box.name(), "w:txbxContent");
  long long twips = 0;
  for (pugi::xml_node p : box.children("w:p")) {
    const pugi::xml_node spacing = p.child("w:pPr").child("w:spacing");
    // Sums the height the frame's paragraphs ask for, in twips. An attribute that is not written
    // counts as 0.
    twips += spacing.attribute("w:before").as_llong() + spacing.attribute("w:after").as_llong() +
             spacing.attribute("w:line").as_llong();
  }
  const pugi::xml_node extent = written.body.select_node(".//wp:anchor[.//w:t='Berlin']/wp:extent").node();
  // Extents are in EMU, 12700 to the point, so the pens need 288 pt where the ink rect is only 280
  // pt wide. A twip is a twentieth of a point, hence 635 in the height check.
  EXPECT_GE(extent.attribute("cx").as_llong(), (388 - 100) * 12700LL);
  EXPECT_GE(extent.attribute("cy").as_llong(), twips * 635);
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_maker_text_cases
