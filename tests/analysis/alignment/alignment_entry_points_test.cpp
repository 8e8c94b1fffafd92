/*
 * Checks the functions that place a paragraph within a container, horizontally and vertically,
 * using boxes with hand-picked gaps. Single lines go through the three-zone rule, while longer
 * paragraphs must get the same answer as the general classifier. Along with the alignment, the
 * horizontal results carry the left and right gaps and a flag for a line that fills its container.
 */
#include "analysis/alignment/alignment_entry_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/alignment/paragraph_builders.h"
#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using testing::Extent;

// Switches on the rule for single lines and leaves the other settings at their defaults.
AlignSettings spreadsheet_settings() {
  AlignSettings s;
  s.zone_single_line_rule = true;
  return s;
}

TEST(AlignmentEntryPointsTest, ThreeZoneSingleLine) {
  struct Case {
    const char* name;
    float container_width;
    Extent line;
    AlignmentType expected;
    bool fills;
  };
  // Positions are line centres as a share of the width: 120 to 160 has its centre at 140, and 140
  // / 200 = 0.7. The last two 150 and 80 pt lines contrast a tight right side, at 0.75 of the
  // cell, with equal gaps of 60.
  const Case cases[] = {
      // Font size 10: 3 x 10 > 15 and the gaps differ by 2 < 10.
      {"narrow cell", 15, {1, 12}, AlignmentType::kCenter, false},
      {"centre at 0.7", 200, {120, 160}, AlignmentType::kRight, false},
      {"centre at 0.3", 200, {40, 80}, AlignmentType::kLeft, false},
      {"2 pt free on each side", 200, {2, 198}, AlignmentType::kLeft, true},
      // Only the left side is tight; the gap difference 20 reaches max(10, 10).
      {"170 pt line, 5 left and 25 right", 200, {5, 175}, AlignmentType::kLeft, false},
      // Only the right side is tight, but the line is 0.85 of the cell.
      {"170 pt line, 25 left and 5 right", 200, {25, 195}, AlignmentType::kLeft, false},
      {"150 pt line, 45 left and 5 right", 200, {45, 195}, AlignmentType::kRight, false},
      {"both sides loose", 200, {60, 140}, AlignmentType::kCenter, false},
  };
  for (const Case& c : cases) {
    const nimbel::common::TextObject text = testing::paragraph({c.line});
    const AlignmentResult r =
        parse_alignment_three_zone({0, 0, c.container_width, 100}, text, spreadsheet_settings(), false);
    EXPECT_EQ(r.alignment, c.expected) << c.name;
    EXPECT_EQ(r.fills_container, c.fills) << c.name;
    EXPECT_FLOAT_EQ(r.left_gap, c.line.left) << c.name;
    // For the narrow cell this is 15 - 12 = 3, compared with a small tolerance because the value
    // comes from a subtraction.
    EXPECT_NEAR(r.right_gap, c.container_width - c.line.right, 0.001) << c.name;
  }
}

TEST(AlignmentEntryPointsTest, LongerParagraphsGetTheClassifiersAnswer) {
  const Rect container{0, 0, 500, 1000};
  const nimbel::common::TextObject centred = testing::paragraph({{100, 400}, {150, 350}});
  const AlignmentResult zone = parse_alignment_three_zone(container, centred, spreadsheet_settings(), false);
  EXPECT_EQ(zone.alignment, AlignmentType::kCenter);
  EXPECT_EQ(zone.alignment, VelAlignUtils(spreadsheet_settings()).classify(container, &centred, false));
  EXPECT_FALSE(zone.fills_container);
  const AlignmentResult general = parse_alignment_optimized(container, centred, AlignSettings{}, true);
  EXPECT_EQ(general.alignment, AlignmentType::kCenter);
  // The gaps belong to the paragraph's outer bounds, so the wider line sets them: 100 on the left
  // and 500 - 400 = 100 on the right, not the second line's 150.
  EXPECT_EQ(general.left_gap, 100);
  EXPECT_EQ(general.right_gap, 100);

  nimbel::common::TextObject empty;
  // With no lines to measure, the rectangle alone gives the gaps: 20 - 0 = 20 and 500 - 450 = 50.
  empty.rect = {20, 0, 450, 30};
  const AlignmentResult none = parse_alignment_three_zone(container, empty, spreadsheet_settings(), false);
  EXPECT_EQ(none.alignment, AlignmentType::kUndetermined);
  EXPECT_EQ(none.left_gap, 20) << "gaps of the paragraph rectangle";
  EXPECT_EQ(none.right_gap, 50);

  const nimbel::common::TextObject overhanging = testing::paragraph({{10, 520}, {15, 510}});
  // The text runs past both sides of the container, so plain subtraction would give 10 - 20 = -10
  // and 500 - 520 = -20. Both are reported as 0.
  const AlignmentResult over = parse_alignment_optimized({20, 0, 500, 1000}, overhanging, AlignSettings{}, false);
  EXPECT_EQ(over.left_gap, 0) << "never negative";
  EXPECT_EQ(over.right_gap, 0);
}

TEST(AlignmentEntryPointsTest, VerticalPlacement) {
  struct Case {
    const char* name;
    Rect container;
    float above;
    float below;
    AlignmentType expected;
  };
  const Rect high100{0, 0, 200, 100};
  const Case cases[] = {
      {"10 above, 30 below", high100, 10, 30, AlignmentType::kCenter},
      {"5 above, 60 below", high100, 5, 60, AlignmentType::kTop},
      {"40 above, 45 below", high100, 40, 45, AlignmentType::kCenter},
      {"60 above, 5 below", high100, 60, 5, AlignmentType::kBottom},
      {"container of height 0", {0, 0, 200, 0}, 0, 0, AlignmentType::kUndetermined},
  };
  for (const Case& c : cases) {
    // Turns the two gaps into a box: 10 above and 30 below in a height of 100 give 10 to 70.
    const Rect box{10, c.container.top + c.above, 190, c.container.bottom - c.below};
    EXPECT_EQ(compute_vertical_alignment(c.container, box), c.expected) << c.name;
  }
  // The box is 40 high, but without any width it still has no vertical placement.
  EXPECT_EQ(compute_vertical_alignment(high100, Rect{10, 10, 10, 50}), AlignmentType::kUndetermined)
      << "box with right = left";
  nimbel::common::TextObject text = testing::paragraph({{10, 190}});
  // Leaves 5 above and 60 below, the same gaps as the top-aligned case in the table.
  text.rect = {10, 5, 190, 40};
  EXPECT_EQ(compute_vertical_alignment(high100, &text), AlignmentType::kTop);
  // The cast gives the null pointer the paragraph type, so this checks a missing paragraph and not
  // a missing box.
  EXPECT_EQ(compute_vertical_alignment(high100, static_cast<const nimbel::common::TextObject*>(nullptr)),
            AlignmentType::kUndetermined);
}

}  // namespace
}  // namespace morvent::utils
