#include <gtest/gtest.h>

#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"

namespace morvent::core::docx_footer_bands {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using testing::blank_page;
using testing::text_at;

// A one-line text "Page 1"-like object 10 pt high at (left, top), with the given type and
// confidence.
PageObject line_at(float left, float top, ObjectType type, float confidence) {
  PageObject object = text_at(U"Page 1", left, top, 10, 5, type);
  object.confidence = confidence;
  return object;
}

// A letter page with a body paragraph and, at footer_top, a recognised footer.
Page page_with_footer(float footer_top) {
  Page page = blank_page(612, 792);
  page.objects.push_back(line_at(72, 100, ObjectType::kParagraph, 1.0f));
  page.objects.push_back(line_at(280, footer_top, ObjectType::kFooter, 1.0f));
  return page;
}

// A page of the given size with a body paragraph and an unconfirmed line at (left, 760).
Page page_with_bottom_line(float width, float left, float confidence) {
  Page page = blank_page(width, 792);
  page.objects.push_back(line_at(72, 100, ObjectType::kParagraph, 1.0f));
  page.objects.push_back(line_at(left, 760, ObjectType::kParagraph, confidence));
  return page;
}

TEST(DocxFooterBandsTest, PagesOfTheSameSizeTakeTheFooterBand) {
  struct Case {
    const char* name;
    float template_footer_top;
    float width;  // of the page that has no band
    float left;   // of its bottom line
    float confidence;
    bool becomes_footer;
  };
  const Case cases[] = {
      {"same band", 760, 612, 280, 0.0f, true},
      {"band shifted but overlapping", 757, 612, 290, 0.0f, true},
      // 0.75 x 792 = 594: the footer must start below that line.
      {"template footer exactly at three quarters", 594, 612, 280, 0.0f, false},
      {"width differs by a fraction", 760, 612.25f, 280, 0.0f, false},
      {"confirmed object keeps its type", 760, 612, 280, 0.5f, false},
      {"no horizontal overlap", 760, 612, 420, 0.0f, false},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(page_with_footer(c.template_footer_top));
    pages.push_back(page_with_bottom_line(c.width, c.left, c.confidence));
    PageLayout::propagate_docx_footer_bands(pages);
    const ObjectType expected = c.becomes_footer ? ObjectType::kFooter : ObjectType::kParagraph;
    EXPECT_EQ(pages[1].objects[1].type, expected) << c.name;
    EXPECT_EQ(pages[1].objects[0].type, ObjectType::kParagraph) << c.name << ": the body stays";
    EXPECT_EQ(pages[0].objects[0].type, ObjectType::kParagraph) << c.name << ": the template page keeps its body";
  }
}

TEST(DocxFooterBandsTest, WithoutAnyFooterNothingChanges) {
  std::vector<Page> pages;
  pages.push_back(page_with_bottom_line(612, 280, 0.0f));
  pages.push_back(page_with_bottom_line(612, 280, 0.0f));
  PageLayout::propagate_docx_footer_bands(pages);
  for (const Page& page : pages) EXPECT_EQ(page.objects[1].type, ObjectType::kParagraph);
}

}  // namespace
}  // namespace morvent::core::docx_footer_bands
