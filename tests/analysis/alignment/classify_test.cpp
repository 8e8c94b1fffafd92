#include <gtest/gtest.h>

#include <vector>

#include "analysis/alignment/paragraph_builders.h"
#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using testing::Extent;

constexpr Rect kPage500{0, 0, 500, 1000};
constexpr Rect kPage400{0, 0, 400, 1000};

// Splits the first line's span in two with a 10 pt gap after its first 100 pt.
void gap_in_first_line(nimbel::common::TextObject& text) {
  nimbel::common::TextLine& first = text.lines.front();
  const Rect box = first.rect;
  first.spans = {testing::span({box.left, box.top, box.left + 100, box.bottom}, 10, 4),
                 testing::span({box.left + 110, box.top, box.right, box.bottom}, 10, 8)};
}

TEST(ClassifyTest, DecisionChainEdgeCases) {
  struct Case {
    const char* name;
    Rect container;
    std::vector<Extent> lines;
    bool single_line_enabled;
    bool gapped;  // the first line holds a 10 pt gap between two spans
    AlignmentType expected;
  };
  const Case cases[] = {
      {"no lines", kPage500, {}, false, false, AlignmentType::kUndetermined},
      {"one line, single-line rule off", kPage500, {{100, 400}}, false, false, AlignmentType::kLeft},
      {"one line off centre, rule off", kPage500, {{300, 490}}, false, false, AlignmentType::kLeft},
      {"one line, 100 pt each side", kPage500, {{100, 400}}, true, false, AlignmentType::kCenter},
      {"one line at the left edge", kPage500, {{0, 300}}, true, false, AlignmentType::kLeft},
      {"one line at the right edge", kPage500, {{200, 500}}, true, false, AlignmentType::kRight},
      {"one line with 4 pt margins", kPage500, {{4, 496}}, true, false, AlignmentType::kJustify},
      {"two flush-left lines, first 96 %", kPage500, {{0, 480}, {0, 200}}, false, false, AlignmentType::kJustify},
      {"two flush-left lines, first 90 %", kPage500, {{0, 450}, {0, 200}}, false, false, AlignmentType::kLeft},
      {"two flush-left lines under 75 %", kPage500, {{0, 300}, {0, 200}}, false, false, AlignmentType::kJustify},
      {"two centred lines", kPage500, {{100, 400}, {150, 350}}, false, false, AlignmentType::kCenter},
      {"second line inside the first", kPage500, {{100, 400}, {120, 300}}, false, false, AlignmentType::kLeft},
      // Right edges unstable (one 200 pt short) keep strict justification out; the body
      // against the last line decides.
      {"five flush lines, last at 40 %", kPage500, {{0, 500}, {0, 500}, {0, 500}, {0, 500}, {0, 200}}, false, false,
       AlignmentType::kJustify},
      {"five flush lines of one width", kPage500, {{0, 500}, {0, 500}, {0, 500}, {0, 500}, {0, 500}}, false, false,
       AlignmentType::kJustify},
      {"centred at 90, 70, 80, 50 %", kPage500, {{25, 475}, {75, 425}, {50, 450}, {125, 375}}, false, false,
       AlignmentType::kCenter},
      {"ragged right", kPage500, {{0, 480}, {0, 380}, {0, 450}, {0, 330}, {0, 300}}, false, false,
       AlignmentType::kLeft},
      {"ragged left", kPage500, {{20, 500}, {120, 500}, {50, 500}, {170, 500}, {200, 500}}, false, false,
       AlignmentType::kRight},
      // Indent 20 pt (5 %), body flush left, median right margin 100 pt, median width 75 %.
      {"indented first line over a ragged body", kPage400, {{20, 380}, {0, 300}, {0, 340}, {0, 200}}, false, false,
       AlignmentType::kLeft},
      {"scattered lines", kPage500, {{0, 300}, {100, 500}, {50, 250}, {200, 450}, {20, 480}}, false, false,
       AlignmentType::kUndetermined},
      {"scattered lines, one with a wide gap", kPage500, {{0, 300}, {100, 500}, {50, 250}, {200, 450}, {20, 480}},
       false, true, AlignmentType::kLeft},
  };
  for (const Case& c : cases) {
    nimbel::common::TextObject text = testing::paragraph(c.lines);
    if (c.gapped) gap_in_first_line(text);
    AlignSettings settings;
    settings.single_line_enabled = c.single_line_enabled;
    EXPECT_EQ(VelAlignUtils(settings).classify(c.container, &text, false), c.expected) << c.name;
  }
  EXPECT_EQ(VelAlignUtils(AlignSettings{}).classify(kPage500, nullptr, false), AlignmentType::kUndetermined);
}

// Two stable edges that are equally dispersed leave the margins to decide.
TEST(ClassifyTest, FinalSideDecisionOnTwoStableEdges) {
  struct Case {
    const char* name;
    float median_right;  // the left median is 100 (left margin 0.2 of W)
    bool tie_undetermined;
    AlignmentType expected;
  };
  const Case cases[] = {
      {"margins 0.008 of W apart", 404, true, AlignmentType::kUndetermined},
      {"tie allowed away, larger left margin", 404, false, AlignmentType::kRight},
      {"tie allowed away, larger right margin", 396, false, AlignmentType::kLeft},
      {"margins 0.02 of W apart", 410, true, AlignmentType::kRight},
  };
  for (const Case& c : cases) {
    AlignSettings settings;
    settings.tie_undetermined = c.tie_undetermined;
    VelAlignUtils::RunContext ctx;
    ctx.container = &kPage500;
    ctx.container_width = 500;
    ctx.left_stable = ctx.right_stable = true;
    ctx.range_left = ctx.range_right = 2;
    ctx.mad_left = ctx.mad_right = 0.5f;
    ctx.median_left = 100;
    ctx.median_right = c.median_right;
    EXPECT_EQ(VelAlignUtils(settings).final_side_decision(ctx, 0, 0), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
