/*
 * Runs two passes that rewrite span sizes in place and reads the sizes back. The first works on a
 * page and ties together paragraphs whose spans name the same source line; the second takes a list
 * of paragraphs and a tolerance and clusters them by size. Each paragraph holds a single line with
 * a single span, so one size stands for the whole object.
 */
#include "font/ocr/ocr_fragment_page_fontsize.h"

#include <gtest/gtest.h>

#include "font/ocr/ocr_face_fixtures.h"
#include "model/page_object.h"

namespace font::ocr_fragment_page_fontsize {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;

// A paragraph of one OCR line of `count` letters at `size` from source line `source_line`.
PageObject ocr_paragraph(float size, int count, uint64_t source_line = 1, float spacing = 0.0f) {
  // The box grows by 6 per letter and ignores the font size, so the letter count alone sets how
  // long a fragment is.
  const nimbel::common::Rect box{0, 0, 6.0f * static_cast<float>(count), 12};
  PageObject object(ObjectType::kParagraph, box, 1.0f, 0);
  auto span = testing::ocr_span(std::u32string(static_cast<std::size_t>(count), U'a'), box, size, source_line);
  span.style.char_spacing = spacing;
  object.get_text()->lines.push_back(testing::ocr_line({span}, box));
  return object;
}

float size_of(const PageObject& object) { return object.get_text()->lines[0].spans[0].style.font_size; }

void add_fragments(nimbel::common::Page& page) {
  page.objects.push_back(ocr_paragraph(10, 30, 4));
  page.objects.push_back(ocr_paragraph(12, 10, 4, 0.6f));
  page.objects.push_back(ocr_paragraph(14, 10, 5));
}

TEST(OcrFragmentFontsizeTest, FragmentsOfOneSourceLineShareItsSize) {
  nimbel::common::Page page;
  add_fragments(page);
  ASSERT_TRUE(unify_ocr_source_line_fragment_fontsize(page));
  EXPECT_FLOAT_EQ(size_of(page.objects[0]), 10.0f);
  EXPECT_FLOAT_EQ(size_of(page.objects[1]), 10.0f);
  // Spacing shrinks in proportion to the size, which keeps the tracking the same fraction of an
  // em.
  EXPECT_FLOAT_EQ(page.objects[1].get_text()->lines[0].spans[0].style.char_spacing, 0.5f);  // 0.6 x 10 / 12
  EXPECT_FLOAT_EQ(size_of(page.objects[2]), 14.0f) << "a source line of one fragment";
}

TEST(OcrPageFontsizeTest, ClustersWithinTheTolerance) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, int>> lines;
    std::vector<float> sizes;
  };
  // The tolerance of 2 counts from a cluster's smallest size, not from the previous line: 12.5 is
  // only 1 above 11.5 but 2.5 above 10, so it opens a new cluster. With two equal weights the
  // lower size is the median: 10.3 is 20.6 half points and rounds to 10.5, 10.2 is 20.4 and rounds
  // to 10.
  const Case cases[] = {
      {"clusters start at 10 and 12.5", {{10, 5}, {11.5f, 5}, {12.5f, 5}, {13, 5}}, {10, 10, 12.5f, 12.5f}},
      {"median 10.3 writes 10.5", {{10.3f, 3}, {11, 3}}, {10.5f, 10.5f}},
      {"median 10.2 writes 10", {{10.2f, 3}, {11, 3}}, {10, 10}},
      {"a lone line keeps its size", {{10, 5}, {20, 5}}, {10, 20}},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects;
    for (const auto& [size, count] : c.lines) objects.push_back(ocr_paragraph(size, count));
    unify_ocr_page_fontsize(objects, 2.0f);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_FLOAT_EQ(size_of(objects[i]), c.sizes[i]) << c.name;
  }
}

}  // namespace
}  // namespace font::ocr_fragment_page_fontsize
