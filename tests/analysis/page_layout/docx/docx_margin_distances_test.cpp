/*
 * Runs one table of page margins through two layout passes and compares the margins and distances
 * they leave on the page. The bottom margin is settled first, since the expected footer distance
 * is measured from the margin as that pass leaves it, and its return value is handed to the second
 * pass.
 */
#include <gtest/gtest.h>

#include "analysis/page_layout/page_layout_passes.h"
#include "model/page.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Header and footer sit 11.338583 pt (4 mm) inside the top and bottom margins; a footer object
// lowers the bottom margin and the footer distance to the space below it.
TEST(DocxMarginDistancesTest, HeaderAndFooterDistances) {
  struct Case {
    const char* name;
    float top, bottom;
    Rect footer;
    float bottom_out, header_out, footer_out;
  };
  // With the footer ending at 822, 842 - 822 = 20 replaces the bottom margin of 36, and 20 -
  // 11.338583 = 8.661417. A top margin of 10 would give a negative header distance, so that stops
  // at 0.
  const Case cases[] = {
      {"no footer object", 50.8f, 25.4f, {}, 25.4f, 39.461417f, 14.061417f},
      {"footer 20 pt above the edge", 72.0f, 36.0f, {280, 810, 300, 822}, 20.0f, 60.661417f, 8.661417f},
      {"footer inside a wider margin", 72.0f, 80.0f, {280, 760, 300, 772}, 70.0f, 60.661417f, 58.661417f},
      {"small top margin", 10.0f, 36.0f, {}, 36.0f, 0.0f, 24.661417f},
      {"invalid footer rectangle", 72.0f, 36.0f, {300, 822, 280, 810}, 36.0f, 60.661417f, 24.661417f},
  };
  for (const auto& c : cases) {
    Page page;
    page.page_height = 842.0f;
    page.top_margin = c.top;
    page.bottom_margin = c.bottom;
    // A right edge of 0 stands for no footer. The invalid rectangle ends at 280, so it still
    // reaches the passes.
    if (c.footer.right != 0.0f) page.footer_objects.emplace_back(ObjectType::kParagraph, c.footer, 1.0f, 1);
    const float entry = PageLayoutPasses::settle_docx_bottom_margin(page);
    PageLayoutPasses::settle_docx_margin_distances(page, entry);
    EXPECT_FLOAT_EQ(page.bottom_margin, c.bottom_out) << c.name;
    ASSERT_TRUE(page.header_distance && page.footer_distance) << c.name;
    EXPECT_NEAR(*page.header_distance, c.header_out, 1e-4f) << c.name;
    EXPECT_NEAR(*page.footer_distance, c.footer_out, 1e-4f) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core
