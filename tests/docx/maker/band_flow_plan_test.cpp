/*
 * Checks the paragraph spacing that puts header or footer rows at their source heights, in twips.
 * Each row is a top and a height, and the plan gives the space before each row and the space after
 * the last one, or no value when flowing paragraphs cannot reproduce the positions.
 */
#include "docx/maker/band_flow_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace morvent::conversion::docx {
namespace {

TEST(BandFlowPlanTest, RowsStandWhereTheSourcePrintsThemOrNotAtAll) {
  struct Case {
    const char* name;
    bool header;
    std::vector<BandFlowRow> rows;
    std::optional<std::vector<int>> before;  // none: the band cannot flow
    int after_last;
  };
  // A4 (16838 twips high), header distance 600 and body top 1400; footer distance 400 and body
  // bottom 15800.
  const Case cases[] = {
      {"one header row", true, {{700, 200}}, std::vector<int>{100}, 0},
      {"two header rows", true, {{700, 200}, {1000, 200}}, std::vector<int>{100, 100}, 0},
      {"a header row at the distance", true, {{595, 200}}, std::vector<int>{0}, 0},
      {"a header row above the distance", true, {{500, 200}}, std::nullopt, 0},
      {"header rows overlapping", true, {{700, 200}, {850, 200}}, std::nullopt, 0},
      {"a header reaching into the body", true, {{1300, 200}}, std::nullopt, 0},
      {"one footer row", false, {{16200, 200}}, std::vector<int>{0}, 38},
      {"two footer rows", false, {{16000, 200}, {16300, 100}}, std::vector<int>{0, 100}, 38},
      {"a footer row below the distance", false, {{16300, 200}}, std::nullopt, 0},
      {"a footer reaching into the body", false, {{15700, 200}}, std::nullopt, 0},
      {"no rows", true, {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BandFlowPlacement placement{c.header, c.header ? 600 : 400, c.header ? 1400 : 15800, 16838};
    const std::optional<BandFlowSpacing> spacing = plan_band_flow(c.rows, placement);
    // Stops the test on a mismatch, so the expected list below is read only when it exists.
    ASSERT_EQ(spacing.has_value(), c.before.has_value());
    if (!spacing) continue;
    EXPECT_EQ(spacing->before, *c.before);
    EXPECT_EQ(spacing->after_last, c.after_last);
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
