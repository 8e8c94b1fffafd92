#include "font/ocr/ocr_visual_scale_fontsize.h"

#include <gtest/gtest.h>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"
#include "model/layout_objects.h"

namespace font {
namespace {

std::vector<float> line_sizes(const nimbel::common::Page& page) {
  std::vector<float> sizes;
  for (const auto& line : page.objects[0].get_text()->lines) sizes.push_back(line.spans[0].style.font_size);
  return sizes;
}

class OcrVisualScaleFontsizeTest : public ::testing::Test {
 protected:
  // Glyph ink 60 units high at 72 pt (-10 to 50), ascent plus descent 90.
  testing::ScopedCatalogue catalogue_{{testing::metric_face("Body Face", 70, 20, U"abcdefghij-", 36, 50, -10)}};
  OcrSourceLineTables tables_;
};

// Each 12 pt line box admits (12 -+ 1) x 72 / 90 = 8.8 .. 10.4, in half points 9 .. 10; the
// three lines' boxes agree (a line-box vote of 3), and their ink asks for size x 72 / 60:
// 12.24, 12.96 and 12.48, whose median 12.48 gives the group 12.5. The lines start there (their
// line boxes fix it) and fit their 612 pt width, so all three take 12.5.
TEST_F(OcrVisualScaleFontsizeTest, ParagraphLinesShareOneSize) {
  nimbel::common::Page page = testing::ocr_paragraph_page({10.2f, 10.8f, 10.4f});
  ASSERT_TRUE(unify_docx_ocr_visual_scale_fontsize(page, tables_, 1.0f, nullptr));
  EXPECT_EQ(line_sizes(page), (std::vector<float>{12.5f, 12.5f, 12.5f}));
}

TEST_F(OcrVisualScaleFontsizeTest, WithoutSourceLinesOnlyMarkersAlign) {
  nimbel::common::Page page = testing::ocr_paragraph_page({10.2f, 10.8f, 10.4f}, 0);
  nimbel::common::PageObject list(nimbel::common::ObjectType::kUnorderedList, {72, 200, 300, 212}, 1.0f, 0);
  const nimbel::common::Rect box{72, 200, 100, 212};
  auto& payload = *list.get_list();
  payload.marker_objects.emplace_back().lines.push_back(testing::ocr_line({testing::ocr_span(U"-", box, 9.0f, 0)}, box));
  payload.item_objects.emplace_back().lines.push_back(testing::ocr_line({testing::ocr_span(U"abc", box, 11.0f, 0)}, box));
  page.objects.push_back(std::move(list));
  ASSERT_TRUE(unify_docx_ocr_visual_scale_fontsize(page, tables_, 1.0f, nullptr));
  EXPECT_EQ(line_sizes(page), (std::vector<float>{10.2f, 10.8f, 10.4f}));
  EXPECT_FLOAT_EQ(page.objects[1].get_list()->marker_objects[0].lines[0].spans[0].style.font_size, 11.0f);
}

}  // namespace
}  // namespace font
