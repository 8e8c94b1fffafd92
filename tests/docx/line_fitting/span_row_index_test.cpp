#include "docx/line_fitting/span_row_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using morvent::common::SpanRowIndex;
using nimbel::common::Rect;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Bands are 16 points high: boxes 0..3 share height with the search box (10, 100)-(20, 112) or
// touch it; box 4 lies wholly above it and box 5 wholly below it in other bands.
const std::vector<Rect> kBoxes = {
    {0.0f, 104.0f, 5.0f, 110.0f},    // 0 inside its height
    {300.0f, 90.0f, 320.0f, 100.0f},  // 1 ends where it starts
    {40.0f, 112.0f, 50.0f, 120.0f},   // 2 starts where it ends
    {60.0f, 0.0f, 70.0f, 1200.0f},    // 3 taller than 64 bands: read for every box
    {0.0f, 40.0f, 5.0f, 50.0f},       // 4 above, bands 2 and 3
    {0.0f, 200.0f, 5.0f, 210.0f},     // 5 below, bands 12 and 13
    {0.0f, 100.0f, 5.0f, kInfinity},  // 6 not finite: read for every box
};

TEST(SpanRowIndexTest, CandidatesHoldEveryBoxSharingHeightInIndexOrder) {
  struct Case {
    const char* name;
    Rect box;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"a line of text", {10.0f, 100.0f, 20.0f, 112.0f}, {0, 1, 2, 3, 6}},
      {"far below every filed box", {10.0f, 500.0f, 20.0f, 510.0f}, {3, 6}},
      {"above the page", {10.0f, -40.0f, 20.0f, -30.0f}, {3, 6}},
      {"the box above, alone in its bands", {10.0f, 33.0f, 20.0f, 40.0f}, {3, 4, 6}},
      {"a box taller than the bands bound: every box", {10.0f, 0.0f, 20.0f, 5000.0f}, {0, 1, 2, 3, 4, 5, 6}},
      {"a box without a finite height: every box", {10.0f, 0.0f, 20.0f, kInfinity}, {0, 1, 2, 3, 4, 5, 6}},
  };
  const SpanRowIndex index(kBoxes);
  std::vector<std::size_t> found = {42};  // replaced, not appended to
  for (const Case& c : cases) {
    index.candidates(c.box, found);
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

TEST(SpanRowIndexTest, NoBoxesGiveNoCandidates) {
  const SpanRowIndex index({});
  std::vector<std::size_t> found;
  index.candidates({0.0f, 0.0f, 10.0f, 10.0f}, found);
  EXPECT_TRUE(found.empty());
  index.candidates({0.0f, 0.0f, 10.0f, kInfinity}, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
