/*
 * Follows a bullet glyph from its outline to the character that replaces it. Outlines built by
 * hand test the shape rules first; then a generated PDF with three bullets supplies glyphs from an
 * embedded font, whose shapes fill in the code points of spans marked as unmapped. The
 * replacements are also recorded in a map and a group kept by the static PDF manager, so results
 * depend on which document is loaded and how often the calls are made. The final test covers only
 * the arithmetic that cuts a garbled span out of the page raster.
 */
#include "pdf/text/bullet_glyphs.h"

#include "fixtures/bullet_font.h"
#include "fixtures/text_fixtures.h"
#include "model/result_type.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "pdf/text/garbled_text.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Point;
using testing::ReaderTest;

// A closed four-corner outline: the corners from `start`, in the given direction, and the
// closing point.
GlyphPath closed(std::vector<Point> corners, std::size_t start, bool reverse) {
  // Reversing comes before the start offset is applied, so start counts along the reversed order.
  if (reverse) std::reverse(corners.begin(), corners.end());
  GlyphPath path;
  // The bound is inclusive and the index wraps, so the first corner is added again at the end:
  // four corners from start 2 give 2, 3, 0, 1, 2, five points in all.
  for (std::size_t k = 0; k <= corners.size(); ++k) path.points.push_back(corners[(start + k) % corners.size()]);
  return path;
}

TEST(BulletShapeTest, SquaresAndDiamondsInEveryDirection) {
  const std::vector<Point> square = {{1, 1}, {1, 8}, {8, 8}, {8, 1}};
  const std::vector<Point> diamond = {{4.5f, 9}, {9, 4.5f}, {4.5f, 0}, {0, 4.5f}};
  // A font may begin an outline at any corner and run either way round, so the shape must not
  // depend on the order: 4 starts by 2 directions give 8 outlines of each shape.
  for (std::size_t start = 0; start < 4; ++start) {
    for (bool reverse : {false, true}) {
      SCOPED_TRACE(std::to_string(start) + (reverse ? " reversed" : ""));
      EXPECT_EQ(get_list_shape(closed(square, start, reverse)), kSquare);
      EXPECT_EQ(get_list_shape(closed(diamond, start, reverse)), kDiamond);
    }
  }
}

TEST(BulletShapeTest, CirclesOtherOutlinesAndCodePoints) {
  GlyphPath circle;
  for (int k = 0; k < 25; ++k) circle.points.push_back({static_cast<float>(k), 0});
  EXPECT_EQ(get_list_shape(circle), kCircle) << "25 points are a circle whatever their geometry";
  // It has as many points as a square, but its sides are 2, 5.83, 5.83 and 2 long, so the point
  // count alone must not decide.
  GlyphPath kite = closed({{0, 0}, {0, 2}, {5, 5}, {2, 0}}, 0, false);
  EXPECT_EQ(get_list_shape(kite), kNoListShape);
  GlyphPath triangle;
  triangle.points = {{0, 0}, {4, 0}, {2, 3}, {0, 0}};
  EXPECT_EQ(get_list_shape(triangle), kNoListShape);

  std::uint32_t code = 0;
  EXPECT_TRUE(cal_symbol_from_glyph_path(GlyphPath{}, code));
  EXPECT_EQ(code, 0x20u) << "an empty outline is a space";
  EXPECT_TRUE(cal_symbol_from_glyph_path(circle, code));
  EXPECT_EQ(code, 0x25CFu);
  EXPECT_TRUE(cal_symbol_from_glyph_path(closed({{0, 0}, {0, 3}, {3, 3}, {3, 0}}, 2, true), code));
  EXPECT_EQ(code, 0x25A0u);
  // A value no symbol uses here shows that a failed lookup leaves the caller's code as it was.
  code = 7;
  EXPECT_FALSE(cal_symbol_from_glyph_path(triangle, code));
  EXPECT_EQ(code, 7u);
  EXPECT_FLOAT_EQ(distance({0, 0}, {3, 4}), 5.0f);
}

class BulletPageTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so without this check the
    // fixture would go on to load the document.
    if (IsSkipped()) return;
    ASSERT_EQ(PDFManager::load_document(fixtures::bullet_list_pdf(), ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
  }
};

TEST_F(BulletPageTest, GlyphOutlinesComeFromTheFontProgram) {
  // The engine is shared, so its lock is held for as long as the test works with the text page and
  // the font handle directly.
  std::lock_guard lock(engine::engine_mutex());
  engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
  const EngineCharInfo square = read_char_info(text_page, 0);
  ASSERT_EQ(square.unicode, 0xF06Eu);
  const std::optional<GlyphPath> path = glyph_path(square.font, square.unicode, false, 12.0f);
  ASSERT_TRUE(path.has_value());
  // Five points are the four corners and the closing point, and the reads of points[0] below rely
  // on there being some.
  ASSERT_EQ(path->points.size(), 5u);
  // (100, 100) at 12 pt of a 1000-unit em.
  EXPECT_FLOAT_EQ(path->points[0].x, 1.2f);
  EXPECT_FLOAT_EQ(path->points[0].y, 1.2f);
  EXPECT_TRUE(is_maybe_list_symbol(square.font, 0xF06C, false, 12.0f)) << "the circle: 25 points";
  EXPECT_FALSE(glyph_path(square.font, 0x41, false, 12.0f).has_value()) << "no glyph for A";
}

TEST_F(BulletPageTest, CharMapsMarkGlyphsThatMayBeBullets) {
  engine::FPDF_FONT bullet_font = nullptr;
  engine::FPDF_FONT text_font = nullptr;
  {
    // The lock covers only the direct reads of the two font handles. The block ends before the
    // loop, so GetCharMap is called without this thread holding it.
    std::lock_guard lock(engine::engine_mutex());
    engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
    bullet_font = read_char_info(text_page, 0).font;
    text_font = read_char_info(text_page, 2).font;  // the "I" of " Item"
  }
  struct Case {
    const char* name;
    engine::FPDF_FONT font;
    std::uint32_t value;
    bool is_char_code;
    // Here the field is a flag, 1 for a glyph that may be a bullet and 0 for one that is not.
    // After update_span, the entries of get_no_unicode_map hold the real replacement in the same
    // field, such as 0x25A0.
    std::uint32_t replacement;
  };
  const Case cases[] = {
      {"square by char code", bullet_font, 'n', true, 1},
      {"diamond by char code", bullet_font, 'u', true, 1},
      {"circle by code point", bullet_font, 0xF06C, false, 1},
      {"empty glyph", bullet_font, 0xF020, false, 1},
      {"no glyph for the code", bullet_font, 'A', true, 0},
      {"a font without a program", text_font, 'I', false, 0},
  };
  for (const Case& c : cases) {
    const nimbel::common::CharMap map = PDFManager::GetCharMap(c.font, c.value, c.is_char_code, 12.0f);
    EXPECT_EQ(map.replacement, c.replacement) << c.name;
    EXPECT_EQ(map.code, 0u) << c.name;
    EXPECT_EQ(map.box, nimbel::common::Rect{}) << c.name;
  }
}

TEST_F(BulletPageTest, GarbledBulletsBecomeSquareDiamondAndCircle) {
  nimbel::common::Page page;
  nimbel::common::Document document;
  PDFManager::get_page_text(page, document);
  std::vector<std::uint32_t> bullets;
  int garbled = 0;
  // The count is taken before update_span, to show that the three bullets start out unmapped and
  // that the loop below has something to check.
  for (const nimbel::common::TextSpan& span : page.spans) garbled += span.unmapped_text ? 1 : 0;
  EXPECT_EQ(garbled, 3);

  testing::give_white_letter_raster(page);
  // With no recognition model passed, the code points can come only from the glyph outlines. The
  // raster has to be in the page before this call.
  PDFManager::update_span(nullptr, page);
  for (const nimbel::common::TextSpan& span : page.spans) {
    if (!span.unmapped_text) continue;
    // A bullet stands alone in its span, and the reads of chars[0] below need that one character.
    ASSERT_EQ(span.chars.size(), 1u);
    EXPECT_TRUE(span.chars[0].keep);
    bullets.push_back(span.chars[0].code_point);
  }
  EXPECT_EQ(bullets, (std::vector<std::uint32_t>{0x25A0, 0x2666, 0x25CF}));

  const auto map = PDFManager::get_no_unicode_map();
  ASSERT_EQ(map.size(), 3u);
  // The key is the private use code the page gave, not the replacement, so the square is looked up
  // by 0xF06E and yields 0x25A0.
  const nimbel::common::CharMap& square = map.at(static_cast<wchar_t>(0xF06E));
  EXPECT_EQ(square.replacement, 0x25A0u);
  // The square's glyph box: x 72 + 1.2 .. 72 + 8.4, y (top down) 792 - 700 - 8.4 .. - 1.2.
  EXPECT_NEAR(square.box.left, 73.2f, 0.05f);
  EXPECT_NEAR(square.box.top, 83.6f, 0.05f);
  EXPECT_NEAR(square.box.bottom, 90.8f, 0.05f);
}

TEST_F(BulletPageTest, RunsMakeOneMapEntryAndGroupRecordsStartAfreshPerDocument) {
  PDFManager::cal_list_symbol();
  EXPECT_EQ(PDFManager::get_no_unicode_group().size(), 3u);
  // Nothing is cleared or merged between calls on the same document, so the same three bullets are
  // recorded again: 3 + 3 = 6.
  PDFManager::cal_list_symbol();
  EXPECT_EQ(PDFManager::get_no_unicode_group().size(), 6u) << "the group grows per call";
  ASSERT_EQ(PDFManager::load_document(fixtures::bullet_list_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  PDFManager::cal_list_symbol();
  EXPECT_EQ(PDFManager::get_no_unicode_group().size(), 3u) << "a new document starts a new group";
}

// A crop is the span's box in raster pixels, widened by the margin on both sides. In the first
// case left is 50 x 2 - 10 = 90, top is 20 x 2 - 7 = 33, width is 80 + 20 = 100 and height is 20 +
// 14 = 34.
TEST(GarbledCropTest, CropsAreClampedAndEmptyCropsSkipped) {
  const cv::Size raster(200, 100);
  // A 40 x 10 pt span at 2 pixels per point: margins min(0.25 x 40 x 2, 10) = 10 and
  // min(0.5 x 10 x 2, 7) = 7.
  EXPECT_EQ(garbled_span_crop({50, 20, 90, 30}, 2.0f, raster), cv::Rect(90, 33, 100, 34));
  // The margin would take the left edge to 0 x 2 - 10 = -10, outside the raster.
  EXPECT_EQ(garbled_span_crop({0, 20, 40, 30}, 2.0f, raster)->x, 0) << "left edge starts at column 0";
  EXPECT_EQ(garbled_span_crop({300, 20, 340, 30}, 2.0f, raster), std::nullopt) << "right of the raster";
  // With its margin of 5 the span covers rows -85 to -65. It still gets a crop, starting at row 0,
  // whereas the span below the raster gets none.
  EXPECT_EQ(garbled_span_crop({10, -80, 40, -70}, 1.0f, raster)->y, 0);
  EXPECT_EQ(garbled_span_crop({10, 200, 40, 210}, 1.0f, raster), std::nullopt) << "below the raster";
  // A NaN edge has no pixel position, so the result is empty.
  EXPECT_EQ(garbled_span_crop({10, 20, NAN, 30}, 1.0f, raster), std::nullopt);
}

}  // namespace
}  // namespace morvent::base
