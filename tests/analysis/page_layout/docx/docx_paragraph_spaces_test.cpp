/*
 * Checks two helpers that adjust paragraph indents through pointers. One caps the left and right
 * indents at the gaps beside the paragraph, the other lowers the right indent until the width the
 * text had in the source fits. In the cases here neither raises an indent, and both accept a null
 * pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core {
namespace {

TEST(DocxParagraphSpacesTest, BoundaryGapsLimitTheIndents) {
  struct Case {
    const char* name;
    float left_gap;
    float right_gap;
    float left;
    float right;
  };
  // The result is the smaller of indent and gap: 10 against 4 gives 4, 10 against 40 stays 10.
  // Reading negative and NaN gaps as 0 keeps the indents from going below 0.
  const Case cases[] = {
      {"gaps narrower than the indents", 4.0f, 8.0f, 4.0f, 8.0f},
      {"gaps wider than the indents", 40.0f, 80.0f, 10.0f, 20.0f},
      {"negative and NaN gaps count as 0", -3.0f, NAN, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float left = 10.0f;
    float right = 20.0f;
    PageLayout::constrain_docx_paragraph_boundary_spaces(&left, &right, c.left_gap, c.right_gap);
    EXPECT_EQ(left, c.left) << c.name;
    EXPECT_EQ(right, c.right) << c.name;
  }
  float right = 20.0f;
  PageLayout::constrain_docx_paragraph_boundary_spaces(nullptr, &right, 1.0f, 5.0f);
  EXPECT_EQ(right, 5.0f) << "a null left indent is skipped";
}

TEST(DocxParagraphSpacesTest, RightIndentMakesRoomForTheSourceExtent) {
  struct Case {
    const char* name;
    float right;
    float available;
    float extent;
    float result;
  };
  // Fitting 350 into 400 allows an indent of 50, so 60 drops to 50 and 40 stays. A width or extent
  // of 0, or an infinite extent, leaves the indent alone.
  const Case cases[] = {
      {"lowered", 60.0f, 400.0f, 350.0f, 50.0f},
      {"already enough room", 40.0f, 400.0f, 350.0f, 40.0f},
      {"no room", 60.0f, 0.0f, 350.0f, 60.0f},
      {"no extent", 60.0f, 400.0f, 0.0f, 60.0f},
      {"infinite extent", 60.0f, 400.0f, INFINITY, 60.0f},
      {"NaN indent", NAN, 400.0f, 350.0f, NAN},
  };
  for (const Case& c : cases) {
    float right = c.right;
    PageLayout::expand_docx_paragraph_right_space_for_source_extent(&right, c.available, c.extent);
    // NaN is not equal to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.result)) {
      EXPECT_TRUE(std::isnan(right)) << c.name;
    } else {
      EXPECT_EQ(right, c.result) << c.name;
    }
  }
  // Nothing to compare: the call only has to return.
  PageLayout::expand_docx_paragraph_right_space_for_source_extent(nullptr, 400.0f, 350.0f);
}

}  // namespace
}  // namespace morvent::core
