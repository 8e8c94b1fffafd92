#include "font/ocr/ocr_textline_fitting.h"

#include <gtest/gtest.h>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"
#include "font/word_target_profile.h"

namespace font {
namespace {

using testing::kInvisibleTextLayer;
using testing::kWordProcessor;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using testing::metric_face;
using testing::ocr_line;
using testing::ocr_span;

OcrDocumentFontPlan plan_for(int32_t language, const nimbel::common::FontInfo* face = nullptr) {
  OcrDocumentFontPlan plan;
  plan.requested_language = language;
  if (face != nullptr) {
    plan.family = face->family;
    plan.normalized_family = face->normalized_family;
    plan.physical_face_id = make_resolved_face_id(*face).physical_id();
    plan.has_face = true;
  }
  return plan;
}

TEST(OcrTextlineFittingTest, SearchablePdfFitsTheLineBox) {
  // Ten glyphs of 120 units: 1200 units at 72 pt over a 200 pt wide line.
  testing::ScopedCatalogue catalogue({metric_face("Arial", 72, 18, U"abcdefghij", 120, 50, 0)});
  struct Case {
    const char* name;
    Rect box;
    float size;
    Rect fitted;
  };
  const Case cases[] = {
      // v = 12 > 10: the box keeps its centre at 0.8 x 12 = 9.6 high; size min(12, 14.4).
      {"v 12 shrinks the box", {0, 100, 200, 112}, 12.0f, {0, 101.2f, 200, 110.8f}},
      // v = 8: the box moves up 1 pt; size min(8, 18).
      {"v 8 moves the box up", {0, 100, 133.333f, 112}, 8.0f, {0, 99, 133.333f, 111}},
  };
  for (const Case& c : cases) {
    TextLine line = ocr_line({ocr_span(U"abcdefghij", c.box, 30.0f)}, c.box);
    adjust_ocr_textline(line, kInvisibleTextLayer, plan_for(3), {}, false);
    EXPECT_EQ(line.spans[0].style.font_family, "Arial") << c.name;
    EXPECT_EQ(line.spans[0].style.matched_font_name, "arial") << c.name;
    EXPECT_NEAR(line.spans[0].style.font_size, c.size, 1e-3) << c.name;
    EXPECT_NEAR(line.rect.top, c.fitted.top, 1e-3) << c.name;
    EXPECT_NEAR(line.rect.bottom, c.fitted.bottom, 1e-3) << c.name;
    EXPECT_NEAR(line.spans[0].style.char_spacing, 0.0f, 1e-3) << c.name;
  }
}

TEST(OcrTextlineFittingTest, SearchablePdfSpacingPerSpan) {
  testing::ScopedCatalogue catalogue({metric_face("SimSun", 72, 18, U"ab", 72, 50, 0)});
  // Traditional Chinese writes SimSun too. Spans: "ab" over 40 pt, a lone "a" that reaches to
  // the next span, a lone last "b" that spreads its own width, and one without characters.
  TextLine line = ocr_line({ocr_span(U"ab", {0, 0, 40, 12}, 12), ocr_span(U"a", {50, 0, 55, 12}, 12),
                            ocr_span(U"", {60, 0, 60, 12}, 12), ocr_span(U"b", {70, 0, 90, 12}, 12)},
                           {0, 0, 90, 12});
  adjust_ocr_textline(line, kInvisibleTextLayer, plan_for(2), {}, false);
  const float size = line.spans[0].style.font_size;
  // v = 90 / (4 x 72) x 72 = 22.5 > 20: the box shrinks to 0.6 x 12 = 7.2 and the size is 10.8.
  EXPECT_NEAR(size, 10.8f, 1e-3);
  EXPECT_EQ(line.spans[0].style.font_family, "SimSun");
  EXPECT_NEAR(line.spans[0].style.char_spacing, (40.0f - 2 * size) / 2, 1e-3);
  EXPECT_NEAR(line.spans[1].style.char_spacing, 60.0f - (50.0f + size), 1e-3);
  EXPECT_FLOAT_EQ(line.spans[2].style.char_spacing, 0.0f);
  EXPECT_NEAR(line.spans[3].style.char_spacing, 20.0f - size, 1e-3);
}

TEST(OcrTextlineFittingTest, DocumentSizes) {
  const nimbel::common::FontInfo face = metric_face("Arial", 60, 20, U"", 0, 0, 0);
  testing::ScopedCatalogue catalogue({face});
  const auto* installed = &testing::ScopedCatalogue::faces().front();
  struct Case {
    const char* name;
    std::vector<float> sizes;
    bool median;
    float expected;
  };
  const Case cases[] = {
      {"median mode takes the middle size", {10, 11, 30}, true, 11.0f},
      // No side tables, no usable sizes, no glyph metrics: 72 x 12 (box height) / 80.
      {"box height over the face's line height", {0, 0, 0}, false, 10.8f},
  };
  for (const Case& c : cases) {
    TextLine line;
    float x = 0;
    for (float size : c.sizes) {
      line.spans.push_back(ocr_span(U"xyz", {x, 100, x + 30, 112}, size));
      x += 40;
    }
    line.rect = {0, 100, x, 112};
    adjust_ocr_textline(line, kWordProcessor, plan_for(3, installed), {}, c.median);
    for (const auto& span : line.spans) {
      EXPECT_NEAR(span.style.font_size, c.expected, 1e-3) << c.name;
      EXPECT_EQ(span.style.horizontal_scale, 100) << c.name;
      EXPECT_FLOAT_EQ(span.style.char_spacing, 0.0f) << c.name;
      EXPECT_GE(span.style.line_height, c.expected) << c.name;
      EXPECT_EQ(span.style.font_family, "Arial") << c.name;
      EXPECT_TRUE(span.font_plan.present) << c.name;
    }
  }
}

TEST(OcrTextlineFittingTest, PlanWithoutFaceLeavesTheLine) {
  testing::ScopedCatalogue catalogue({});
  TextLine line = ocr_line({ocr_span(U"abc", {0, 0, 30, 12}, 9.0f)}, {0, 0, 30, 12});
  adjust_ocr_textline(line, kWordProcessor, plan_for(3), {}, true);
  EXPECT_FLOAT_EQ(line.spans[0].style.font_size, 9.0f);
  EXPECT_TRUE(line.spans[0].style.font_family.empty());
}

}  // namespace
}  // namespace font
