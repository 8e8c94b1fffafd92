/*
 * Checks whether two lines count as one visual line: horizontal lines are compared by their height
 * on the page and vertical ones by their column, whatever the distance along the reading
 * direction.
 */
#include "analysis/merging/visual_line.h"

#include <gtest/gtest.h>

#include "analysis/merging/merge_builders.h"

namespace morvent::utils {
namespace {

using testing::text_line;

TEST(VisualLine, HorizontalLinesShareARowByTheirAxes) {
  const nimbel::common::TextLine left = text_line(U"label", 0, 100, 10, 5);
  struct Case {
    const char* name;
    nimbel::common::TextLine right;
    bool expected;
  };
  const Case cases[] = {
      {"same baseline far right", text_line(U"value", 200, 100, 10, 5), true},
      {"baseline 2 pt lower", text_line(U"value", 200, 102, 10, 5), true},
      {"next line", text_line(U"value", 200, 114, 10, 5), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisualLine::is_same_visual_line(left, c.right), c.expected) << c.name;
  }
}

TEST(VisualLine, VerticalLinesShareAColumn) {
  nimbel::common::TextLine upper = text_line(U"\u4e2d", 50, 0, 12, 12);
  nimbel::common::TextLine lower = text_line(U"\u6587", 50, 40, 12, 12);
  // Marking the upper line alone is enough to have the pair compared as columns.
  upper.horizontal = false;
  EXPECT_TRUE(VisualLine::is_same_visual_line(upper, lower));
  // Moving both edges keeps the width at 12, so the lower line now spans 80 to 92, clear of the
  // upper one at 50 to 62.
  lower.rect.left += 30;
  lower.rect.right += 30;
  EXPECT_FALSE(VisualLine::is_same_visual_line(upper, lower));
}

}  // namespace
}  // namespace morvent::utils
