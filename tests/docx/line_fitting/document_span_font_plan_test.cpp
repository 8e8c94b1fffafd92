/*
 * Tests how spans get their fonts for DOCX output, from the grouping keys through single-span
 * binding to whole pages and full conversions. The smaller tests build spans by hand with span_of
 * and pass them to SpanFontBinder or DocumentSpanFontPlan, while the conversion tests process
 * generated PDFs and inspect the resulting spans. The verified helper is the shared measure of a
 * good plan. Tests that need real faces use a reader fixture, and those that need glyphs to be
 * missing use the restricted test font set.
 */
#include "docx/line_fitting/document_span_font_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../api/processing_converter.h"
#include "../../api/scratch_folder.h"
#include "../docx_conversion_support.h"
#include "analysis/page/line_pitch_cap.h"
#include "font/font_adjuster.h"
#include "fixtures/page_object_spans.h"
#include "fixtures/span_font_plan_fixtures.h"
#include "fixtures/test_font_set.h"
#include "model/utf8.h"
#include "pdf/pdf_font.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::common::DocumentSpanFontPlan;
using morvent::common::FontResolutionGroup;
using morvent::common::SpanFontBinder;
using morvent::testing::ProcessingConverter;
using nimbel::common::Char;
using nimbel::common::TextSpan;

// Builds a span at 12 pt whose characters are 6 units wide and start at x 72, so "Near" covers 72
// to 96. Text, characters, count and box are filled together to agree with each other. An empty
// string gives a box of zero width.
TextSpan span_of(const std::u32string& text, const std::string& source = "", const std::string& family = "") {
  TextSpan span;
  span.source_font_identity = source;
  span.style.font_family = family;
  span.style.font_size = 12.0f;
  float x = 72.0f;
  for (char32_t code_point : text) {
    Char c;
    c.code_point = c.char_code = code_point;
    c.box = {x, 100.0f, x + 6.0f, 112.0f};
    x += 6.0f;
    span.chars.push_back(c);
    morvent::utils::utf8::append(span.text, code_point);
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = {72.0f, 100.0f, x, 112.0f};
  return span;
}

// A finalised plan alone is not enough: the face must have been measured, the plan must not be the
// legacy fallback, and it must still match the span's current content.
bool verified(const TextSpan& span) {
  return span.font_plan.finalised && span.font_plan.measured_face_verified &&
         !font::FontAdjuster::is_legacy_metric_fallback(span) && font::FontAdjuster::resolved_font_plan_matches_span(span);
}

TEST(DocumentSpanFontPlanTest, GroupKeysNameSourceStyleScriptAndTheGlyphsOfSpansWithoutLetters) {
  const font::FontManager fonts;
  struct Case {
    const char* name;
    std::u32string text;
    bool bold;
    std::string source;
    std::string key;
  };
  // The key starts with the length and text of the source name, then the bold flag, with the
  // script class in the fourth field. Only class 0, text without letters, adds its code points, in
  // ascending order: the bullet (8226) comes first in the text, yet 45 comes first in the key. The
  // tab adds nothing, and an empty source gives an empty key.
  const Case cases[] = {
      {"latin", U"Hi there", false, "abc", "3:abc|0|0|1"},
      {"bullet and hyphen", U"\u2022-", false, "abc", "3:abc|0|0|0|45|8226"},
      {"bold hangul", U"\uD55C", true, "abc", "3:abc|1|0|5"},
      {"tab left out, digits kept", U"\t12", false, "abc", "3:abc|0|0|0|49|50"},
      {"no source font", U"Hi", false, "", ""},
  };
  for (const Case& c : cases) {
    TextSpan span = span_of(c.text, c.source);
    span.style.bold = c.bold;
    EXPECT_EQ(DocumentSpanFontPlan::span_group_key(span, fonts), c.key) << c.name;
  }
}

TEST(DocumentSpanFontPlanTest, EastAsianGroupsOfOneFamilyShareALanguageKey) {
  FontResolutionGroup group;
  group.family_key = "song";
  struct Case {
    int32_t script_class;
    std::string key;
  };
  // Classes 2, 4 and 5 fall together under "ea", while 1 and 6 keep their own number. Class 0 also
  // carries the group key "G", so neutral groups of one family stay apart.
  const Case cases[] = {{0, "song|neutral|G"}, {1, "song|1"}, {2, "song|ea"}, {4, "song|ea"}, {5, "song|ea"}, {6, "song|6"}};
  for (const Case& c : cases) {
    group.script_class = c.script_class;
    EXPECT_EQ(DocumentSpanFontPlan::language_group_key("G", group), c.key) << c.script_class;
  }
}

// The installed-font catalogue comes up with the reader.
class SpanFontBindingTest : public morvent::base::testing::ReaderTest {};

// No face of the test font set has the private-use code points.
using SpanFontBindingInTestFontsTest = morvent::fixtures::InTestFonts<SpanFontBindingTest>;

TEST_F(SpanFontBindingInTestFontsTest, UnknownFontWhoseGlyphsNoFaceHasGetsALegacyPlan) {
  font::FontManager fonts;
  // The third argument asks for the final call, which is what binds plans; the next test passes
  // false and expects none.
  SpanFontBinder binder(fonts, nullptr, true);
  TextSpan span = span_of(U"\uE000\uE001", "", "NoSuchFontXyz");
  binder.bind_span_font(span, nullptr, true, false);
  EXPECT_TRUE(binder.succeeded());
  EXPECT_TRUE(font::FontAdjuster::is_legacy_metric_fallback(span)) << span.font_plan.reason;
  // A legacy plan is still a plan and has to pass the same match check as a measured one.
  EXPECT_TRUE(font::FontAdjuster::resolved_font_plan_matches_span(span));
}

TEST_F(SpanFontBindingTest, WithoutTheFinalCallFacesAreNamedAndNoPlanIsBound) {
  font::FontManager fonts;
  SpanFontBinder binder(fonts, nullptr, false);
  TextSpan span = span_of(U"Words", "", "Arial");
  binder.bind_span_font(span, nullptr, true, false);
  EXPECT_EQ(span.style.font_family, "Arial");
  EXPECT_FALSE(span.font_plan.present);
}

// The text and count claim one character but the character list is empty. Binding goes by the
// list, so it clears the text and count and leaves the family and plan untouched.
TEST(DocumentSpanFontPlanTest, SpanWithoutCharactersOnlyLosesItsText) {
  font::FontManager fonts;
  SpanFontBinder binder(fonts, nullptr, true);
  TextSpan span;
  span.text = "x";
  span.char_count = 1;
  span.style.font_family = "Arial";
  binder.bind_span_font(span, nullptr, true, false);
  EXPECT_TRUE(span.text.empty());
  EXPECT_EQ(span.char_count, 0);
  EXPECT_EQ(span.style.font_family, "Arial");
  EXPECT_FALSE(span.font_plan.present);
}

// A bullet after a bold word on its line takes the word's bold and its face, and a plan the bullet
// carried is dropped: from the line pass on its own and from the whole document plan, whose lines
// are cut before the line pass.
TEST_F(SpanFontBindingTest, SymbolOnlySpanTakesStyleAndFaceOfItsNearestNeighbourOnTheLine) {
  for (const bool whole_document : {false, true}) {
    font::FontManager fonts;
    DocumentSpanFontPlan plan(fonts, nullptr, true);
    nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, {72.0f, 100.0f, 330.0f, 112.0f}, 1.0f, 0);
    nimbel::common::TextObject& text = *object.get_text();
    nimbel::common::TextLine line;
    TextSpan word = span_of(U"Bold", "", "Arial");
    word.style.bold = true;
    TextSpan far_word = span_of(U"Plain", "", "Courier New");
    far_word.rect = {300.0f, 100.0f, 330.0f, 112.0f};
    // The bullet's box at 100 to 104 is 4 units from the bold word, which ends at 96, and 196 from
    // the far word at 300. The stale plan id would survive in the result if binding kept an
    // existing plan.
    TextSpan bullet = span_of(U"\u2022", "", "Symbol");
    bullet.rect = {100.0f, 100.0f, 104.0f, 112.0f};
    bullet.font_plan.present = true;
    bullet.font_plan.physical_id = "stale";
    line.spans = {word, bullet, far_word};
    text.lines.push_back(line);
    std::vector<nimbel::common::Page> pages(1);
    if (whole_document) {
      pages[0].objects.push_back(object);
      plan.run(pages);
    } else {
      plan.resolve_text_object_line_fonts(text);
    }
    // The page holds a copy of the object, so after a whole-document run the result has to be read
    // from the page and not from the local text.
    const nimbel::common::TextObject& bound = whole_document ? *pages[0].objects[0].get_text() : text;
    ASSERT_EQ(bound.lines[0].spans.size(), 3u) << whole_document;
    const TextSpan& bound_word = bound.lines[0].spans[0];
    const TextSpan& bound_bullet = bound.lines[0].spans[1];
    // Checked first because the id comparison below would also hold if both spans had been left
    // without a plan.
    ASSERT_TRUE(verified(bound_word)) << whole_document << " " << bound_word.font_plan.reason;
    EXPECT_TRUE(bound_bullet.style.bold) << whole_document;
    EXPECT_FALSE(bound_bullet.style.italic) << whole_document;
    EXPECT_EQ(bound_bullet.font_plan.physical_id, bound_word.font_plan.physical_id) << whole_document;
    EXPECT_EQ(bound_bullet.style.font_family, bound_word.style.font_family) << whole_document;
    EXPECT_TRUE(verified(bound_bullet)) << whole_document << " " << bound_bullet.font_plan.reason;
  }
}

// The line's spans after the whole document plan: a span of Latin then Han text is cut in two
// where it stands, and the spans around it keep their order.
TEST_F(SpanFontBindingTest, LineSpansAreCutIntoScriptRunsInPlace) {
  struct Case {
    const char* name;
    std::vector<std::u32string> spans;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"no cut", {U"One", U"two"}, {"One", "two"}},
      {"first cut", {U"AB\u4E2D\u6587", U"two", U"three"}, {"AB", "\u4E2D\u6587", "two", "three"}},
      {"middle cut", {U"One", U"AB\u4E2D\u6587", U"three"}, {"One", "AB", "\u4E2D\u6587", "three"}},
      {"last cut", {U"One", U"two", U"AB\u4E2D\u6587"}, {"One", "two", "AB", "\u4E2D\u6587"}},
  };
  for (const Case& c : cases) {
    font::FontManager fonts;
    // The final call is off here; the cut into script runs happens without any plan being bound.
    DocumentSpanFontPlan plan(fonts, nullptr, false);
    nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, {72.0f, 100.0f, 330.0f, 112.0f}, 1.0f, 0);
    nimbel::common::TextLine line;
    // One family covers both scripts, so the expected cut comes from the change of script and not
    // from a change of font name.
    for (const std::u32string& text : c.spans) line.spans.push_back(span_of(text, "", "Noto Sans CJK SC"));
    object.get_text()->lines.push_back(line);
    std::vector<nimbel::common::Page> pages(1);
    pages[0].objects.push_back(object);
    plan.run(pages);
    std::vector<std::string> runs;
    for (const TextSpan& span : pages[0].objects[0].get_text()->lines[0].spans) runs.push_back(span.text);
    EXPECT_EQ(runs, c.runs) << c.name;
  }
}

// `span` with its box and its characters' boxes moved by (dx, dy).
TextSpan moved(TextSpan span, float dx, float dy) {
  // Moves the span box and the character boxes alike, so that they keep agreeing. The span is
  // taken by value and the caller's copy stays where it was.
  const auto move = [dx, dy](nimbel::common::Rect& box) {
    box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  };
  move(span.rect);
  for (Char& c : span.chars) move(c.box);
  return span;
}

// A check mark among the page's spans takes the face and style of the nearest span on its row;
// the span right below it is nearer across but on another row.
TEST_F(SpanFontBindingTest, PageSymbolOnlySpanTakesTheFaceOfTheNearestSpanOnItsRow) {
  font::FontManager fonts;
  DocumentSpanFontPlan plan(fonts, nullptr, true);
  TextSpan near_word = moved(span_of(U"Near", "", "DejaVu Sans"), -32.0f, 0.0f);  // x 40 to 64
  near_word.style.bold = true;
  const TextSpan check = moved(span_of(U"\u2713"), -4.0f, 0.0f);                 // x 68 to 74
  const TextSpan far_word = moved(span_of(U"Far", "", "Courier New"), 128.0f, 0.0f);
  // The check mark covers x 68 to 74, so the near word ending at 64 is 4 units away and the far
  // word starting at 200 is 126 away. This span covers 68 to 98 and has no gap across, but its top
  // is at 120, below the row that ends at 112.
  const TextSpan below = moved(span_of(U"Below", "", "DejaVu Serif"), -4.0f, 20.0f);
  std::vector<nimbel::common::Page> pages(1);
  pages[0].spans = {near_word, check, far_word, below};
  plan.run(pages);
  ASSERT_EQ(pages[0].spans.size(), 4u);
  const TextSpan& bound_check = pages[0].spans[1];
  EXPECT_EQ(bound_check.font_plan.physical_id, pages[0].spans[0].font_plan.physical_id);
  EXPECT_EQ(bound_check.style.font_family, pages[0].spans[0].style.font_family);
  EXPECT_TRUE(bound_check.style.bold);
  EXPECT_TRUE(verified(bound_check)) << bound_check.font_plan.reason;
}

class DocumentSpanFontPlanConversionTest : public morvent::base::testing::ReaderTest {
 protected:
  // The pages of `pdf` after DOCX document processing; `result` the processing result.
  ProcessingConverter& processed(const std::string& pdf, int& result) {
    // The fixture owns the converter, so the returned reference lasts until the test ends or until
    // another call replaces it.
    converter_ = std::make_unique<ProcessingConverter>(pdf, output_.path(), nimbel::common::ConvertType::kDocx,
                                                       morvent::base::InternalConvertOptions{});
    result = converter_->extract();
    // Pages are processed only after a successful extraction, so a failed extraction is the result
    // reported.
    if (result == 0) result = converter_->process_pages();
    return *converter_;
  }

  // Declared before the converter, and therefore destroyed after it, so the folder exists for the
  // converter's whole life.
  morvent::testing::ScratchFolder output_;
  std::unique_ptr<ProcessingConverter> converter_;
};

TEST_F(DocumentSpanFontPlanConversionTest, EverySpanOfALiberationDocumentEndsWithAVerifiedPlan) {
  const std::string pdf = morvent::fixtures::liberation_paragraph_pdf(12.0f, 16.0f, 4);
  ASSERT_FALSE(pdf.empty());
  int result = -1;
  ProcessingConverter& converter = processed(pdf, result);
  ASSERT_EQ(result, 0);
  int spans = 0;
  for (const nimbel::common::Page& page : converter.pages()) {
    for (const TextSpan& span : morvent::fixtures::laid_out_page_spans(page)) {
      // Spans without text carry nothing to measure and are not held to a verified plan.
      if (span.text.empty()) continue;
      ++spans;
      EXPECT_TRUE(verified(span)) << span.text << ": " << span.font_plan.reason;
      EXPECT_FALSE(span.font_plan.physical_id.empty()) << span.text;
    }
  }
  // Keeps the test from passing on a document that yielded few or no spans, where the loop would
  // check next to nothing.
  EXPECT_GT(spans, 4);
}

// No face of the test font set has the private-use code point.
using DocumentSpanFontPlanConversionInTestFontsTest =
    morvent::fixtures::InTestFonts<DocumentSpanFontPlanConversionTest>;

TEST_F(DocumentSpanFontPlanConversionInTestFontsTest, UncoveredPrivateUseTextGetsALegacyPlanAndTheConversionSucceeds) {
  const std::string pdf = morvent::fixtures::private_use_font_pdf();
  ASSERT_FALSE(pdf.empty());
  int result = -1;
  ProcessingConverter& converter = processed(pdf, result);
  ASSERT_EQ(result, 0);
  // Both flags start false, so a missing private-use span or a missing "Hello" span fails the test
  // as a wrong plan would.
  bool legacy = false;
  bool hello = false;
  for (const TextSpan& span : morvent::fixtures::laid_out_page_spans(converter.pages().at(0))) {
    // These three bytes are U+E000 in UTF-8.
    if (span.text.find("\xEE\x80\x80") != std::string::npos) {
      legacy = font::FontAdjuster::is_legacy_metric_fallback(span);
      EXPECT_TRUE(font::FontAdjuster::resolved_font_plan_matches_span(span)) << span.font_plan.reason;
    }
    if (span.text.find("Hello") != std::string::npos) hello = verified(span);
  }
  EXPECT_TRUE(legacy);
  EXPECT_TRUE(hello);
}

// A paragraph of four 20 pt Arial lines 14 pt apart: once the plan has bound the installed face
// (and loaded its glyph metrics), its tallest glyph reaches above the pitch and the line-pitch cap
// shrinks every span to 72 x 14 / (ascent + descent) of that face.
TEST_F(SpanFontBindingTest, LinePitchCapShrinksTextOfTheBoundInstalledFace) {
  std::vector<nimbel::common::Page> pages(1);
  nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, {72.0f, 100.0f, 300.0f, 160.0f}, 1.0f, 0);
  nimbel::common::TextObject* text = object.get_text();
  ASSERT_NE(text, nullptr);
  for (int l = 0; l < 4; ++l) {
    TextSpan span = span_of(U"Hill billed little tall lilies", "", "Arial");
    span.style.font_size = 20.0f;
    span.extracted_font_size = 20.0f;
    // The lines start at 100, 114, 128 and 142, and each box is as high as the pitch. The 20 pt
    // font size is therefore larger than the room a line has.
    const float top = 100.0f + 14.0f * static_cast<float>(l);
    span.rect.top = top;
    span.rect.bottom = top + 14.0f;
    nimbel::common::TextLine line;
    line.rect = span.rect;
    line.spans.push_back(span);
    text->lines.push_back(line);
  }
  pages[0].objects.push_back(object);
  font::FontManager fonts;
  // The plan has to run before the cap, because the cap works from the glyph metrics that binding
  // loads.
  ASSERT_TRUE(DocumentSpanFontPlan(fonts, nullptr, true).run(pages));
  morvent::utils::LinePitchCap::cap_page_font_sizes_to_line_pitch(pages[0], &fonts);
  for (const nimbel::common::TextLine& line : pages[0].objects[0].get_text()->lines) {
    ASSERT_EQ(line.spans.size(), 1u);
    const TextSpan& span = line.spans[0];
    const nimbel::common::FontInfo* face = font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
    ASSERT_NE(face, nullptr) << span.font_plan.reason;
    // If ascent and descent added up to 84, the size would be 72 x 14 / 84 = 12. The result falls
    // below 20 only when that sum is above 50.4, which the next check confirms for the installed
    // face.
    EXPECT_NEAR(span.style.font_size, 72.0f * 14.0f / (face->ascent_72 + face->descent_72), 0.01f);
    EXPECT_LT(span.style.font_size, 20.0f);
    // The cap must change both sizes together, so the extracted size does not keep the old 20.
    EXPECT_EQ(span.extracted_font_size, span.style.font_size);
  }
}

// Converts the same file twice in one process, so state left by the first conversion must not
// alter the second. Only the main document part is compared, not the rest of the package.
TEST_F(DocumentSpanFontPlanConversionTest, TheSameDocumentConvertsToTheSameDocumentXml) {
  const std::string pdf = morvent::fixtures::liberation_paragraph_pdf(12.0f, 16.0f, 4);
  ASSERT_FALSE(pdf.empty());
  const morvent::testing::ScratchFolder scratch;
  const auto first = morvent::testing::convert_to_docx(pdf, scratch.file("first.docx"));
  const auto second = morvent::testing::convert_to_docx(pdf, scratch.file("second.docx"));
  ASSERT_TRUE(first.contains("word/document.xml"));
  ASSERT_TRUE(second.contains("word/document.xml"));
  EXPECT_EQ(first.at("word/document.xml"), second.at("word/document.xml"));
}

}  // namespace
