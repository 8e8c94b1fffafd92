/*
 * Checks when a paragraph counts as having a hanging indent, and the signed indent reported with
 * it, from the left edges of its lines.
 */
#include <vector>

#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

std::vector<nimbel::common::TextLine> lines_starting_at(std::vector<float> lefts) {
  std::vector<nimbel::common::TextLine> lines;
  float top = 0;
  for (const float left : lefts) {
    nimbel::common::TextLine l;
    // The lines differ only in left edge and row, so the right edge cannot decide a case.
    l.rect = {left, top, 500, top + 12};
    lines.push_back(l);
    top += 14;
  }
  return lines;
}

TEST(HangingIndentTest, FirstLineLeftOfTheOthers) {
  struct Case {
    const char* name;
    std::vector<float> lefts;
    bool hanging;
    float indent;
  };
  // The indent is the first left edge minus the second, 72 - 90 = -18, and it is reported even
  // when the answer is no.
  const Case cases[] = {
      {"72, 90, 90, 91", {72, 90, 90, 91}, true, -18},
      {"two lines", {72, 90}, true, -18},
      {"third line left of the first", {72, 90, 70}, false, -18},
      {"third line 10 less indented", {72, 90, 80}, false, -18},
      {"first line indented", {90, 72, 72}, false, 18},
      {"one line", {72}, false, 0},
  };
  for (const Case& c : cases) {
    const auto [hanging, indent] = VELAlgorithm::have_hanging_space(lines_starting_at(c.lefts));
    EXPECT_EQ(hanging, c.hanging) << c.name;
    EXPECT_EQ(indent, c.indent) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
