/*
 * Checks two small helpers: one builds a bookmark name from a page and a point on it, the other
 * limits an outline level to a heading level.
 */
#include <gtest/gtest.h>

#include <string>

#include "docx/maker/docx_bookmark.h"

namespace morvent::conversion::docx {
namespace {

// The page number counts from 1 but the name counts from 0, so page 3 gives 2. Coordinates keep
// six significant digits, which turns 1234567 into 1.23457e+06.
TEST(DocxBookmarkTest, NameFromPageAndDestination) {
  struct Case {
    const char* name;
    int page_number;
    nimbel::common::Point destination;
    std::string bookmark;
  };
  const Case cases[] = {
      {"first page", 1, {72, 540.5f}, "_bookmark_0_72_540.5"},
      {"third page", 3, {72, 540.5f}, "_bookmark_2_72_540.5"},
      {"six significant digits", 2, {1234567.0f, 0.125f}, "_bookmark_1_1.23457e+06_0.125"},
  };
  for (const Case& c : cases) EXPECT_EQ(docx_bookmark_name(c.page_number, c.destination), c.bookmark) << c.name;
}

// Levels are held within 1 to 9.
TEST(DocxBookmarkTest, HeadingLevelOfAnOutlineLevel) {
  struct Case {
    int outline_level;
    int heading_level;
  };
  const Case cases[] = {{12, 9}, {9, 9}, {2, 2}, {1, 1}, {0, 1}, {-3, 1}};
  for (const Case& c : cases) EXPECT_EQ(docx_heading_level(c.outline_level), c.heading_level) << c.outline_level;
}

}  // namespace
}  // namespace morvent::conversion::docx
