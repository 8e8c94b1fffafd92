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
      // The body against the last line: a short last line centred under a centred body, flush
      // right under a right-aligned body, flush left under a body of 80 % of the container.
      {"short centred last line", kPage500, {{50, 450}, {50, 450}, {50, 450}, {200, 300}}, false, false,
       AlignmentType::kCenter},
      {"short last line flush right", kPage500, {{100, 500}, {100, 500}, {100, 500}, {350, 500}}, false, false,
       AlignmentType::kRight},
      {"short last line flush left", kPage500, {{0, 400}, {0, 400}, {0, 400}, {0, 100}}, false, false,
       AlignmentType::kLeft},
      // Four lines centred on the container (one window scoring 0.88 against side scores of 0)
      // and one flush-left line that no other rule gets past.
      {"centred subset", kPage500, {{50, 450}, {100, 400}, {75, 425}, {125, 375}, {0, 200}}, false, false,
       AlignmentType::kCenter},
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

// Two lines are measured against a frame: the container, or from the lines' left edge for an
// ordered list and for a flush-right paragraph shifted right by at most 15 % of W.
TEST(ClassifyTest, TwoLineFrames) {
  struct Case {
    const char* name;
    nimbel::common::ObjectType type;
    std::vector<Extent> lines;
    AlignmentType expected;
  };
  const Case cases[] = {
      {"paragraph 100 pt in", nimbel::common::ObjectType::kParagraph, {{100, 490}, {100, 250}}, AlignmentType::kLeft},
      // Frame 100..500: both lines flush left, the first fills 97.5 % of it.
      {"ordered list 100 pt in", nimbel::common::ObjectType::kOrderedList, {{100, 490}, {100, 250}},
       AlignmentType::kJustify},
      {"flush-right paragraph 60 pt in", nimbel::common::ObjectType::kParagraph, {{60, 500}, {60, 300}},
       AlignmentType::kJustify},
      {"title 60 pt in", nimbel::common::ObjectType::kTitle, {{60, 500}, {60, 300}}, AlignmentType::kLeft},
  };
  for (const Case& c : cases) {
    nimbel::common::TextObject text = testing::paragraph(c.lines);
    text.type = c.type;
    EXPECT_EQ(VelAlignUtils(AlignSettings{}).classify(kPage500, &text, false), c.expected) << c.name;
  }
}

// Each test of the chain on its own, on the features of a paragraph.
TEST(ClassifyTest, EachRuleDecidesOnItsOwn) {
  using Rule = bool (VelAlignUtils::*)(VelAlignUtils::RunContext&, AlignmentType&) const;
  const std::vector<Extent> five_flush{{0, 500}, {0, 500}, {0, 500}, {0, 500}, {0, 500}};
  const std::vector<Extent> five_flush_short_last{{0, 500}, {0, 500}, {0, 500}, {0, 500}, {0, 200}};
  const std::vector<Extent> short_centred_last{{50, 450}, {50, 450}, {50, 450}, {200, 300}};
  const std::vector<Extent> centred_subset{{50, 450}, {100, 400}, {75, 425}, {125, 375}, {0, 200}};
  struct Case {
    const char* name;
    Rule rule;
    Rect container;
    std::vector<Extent> lines;
    bool decides;
    AlignmentType expected;
  };
  const Case cases[] = {
      {"strict, five flush lines", &VelAlignUtils::try_strict_justify, kPage500, five_flush, true,
       AlignmentType::kJustify},
      {"strict, last line at 40 %", &VelAlignUtils::try_strict_justify, kPage500, five_flush_short_last, false,
       AlignmentType::kUndetermined},
      {"tail, last line at 40 %", &VelAlignUtils::try_traditional_tail_justify, kPage500, five_flush_short_last, true,
       AlignmentType::kJustify},
      {"tail, short centred last line", &VelAlignUtils::try_traditional_tail_justify, kPage500, short_centred_last,
       true, AlignmentType::kCenter},
      {"narrow tail, centred at 90, 70, 80, 50 %", &VelAlignUtils::try_tail_narrow_center, kPage500,
       {{25, 475}, {75, 425}, {50, 450}, {125, 375}}, true, AlignmentType::kCenter},
      {"narrow tail, flush lines", &VelAlignUtils::try_tail_narrow_center, kPage500, five_flush_short_last, false,
       AlignmentType::kUndetermined},
      {"short last line centred under a balanced head", &VelAlignUtils::try_short_last_line_center, kPage500,
       short_centred_last, true, AlignmentType::kCenter},
      // Edges spread 8 pt (0.1 of an 80 pt container: too much for justification).
      {"symmetric, 80 pt container", &VelAlignUtils::try_symmetric_center, {0, 0, 80, 1000},
       {{10, 70}, {10, 70}, {10, 70}, {18, 62}, {18, 62}}, true, AlignmentType::kCenter},
      {"symmetric, looks justified", &VelAlignUtils::try_symmetric_center, kPage500,
       {{52, 448}, {50, 450}, {50, 450}, {50, 450}}, false, AlignmentType::kUndetermined},
      {"centre subset", &VelAlignUtils::try_center_subset, kPage500, centred_subset, true, AlignmentType::kCenter},
      // The same lines 15 pt to the right: the window's median offset is 0.03 of W.
      {"centre subset shifted", &VelAlignUtils::try_center_subset, kPage500,
       {{65, 465}, {115, 415}, {90, 440}, {140, 390}, {15, 215}}, false, AlignmentType::kUndetermined},
  };
  const VelAlignUtils classifier{AlignSettings{}};
  for (const Case& c : cases) {
    const nimbel::common::TextObject text = testing::paragraph(c.lines);
    VelAlignUtils::RunContext ctx = testing::features(c.container, text);
    AlignmentType out = AlignmentType::kUndetermined;
    EXPECT_EQ((classifier.*c.rule)(ctx, out), c.decides) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// A body of 80 % of the container is short of it, but fills the width of recognised text.
TEST(ClassifyTest, RecognisedLinesMeasureTheBodyAgainstTheText) {
  nimbel::common::TextObject text = testing::paragraph({{0, 400}, {0, 400}, {0, 400}, {0, 100}});
  const VelAlignUtils classifier{AlignSettings{}};
  AlignmentType out = AlignmentType::kUndetermined;
  VelAlignUtils::RunContext native = testing::features(kPage500, text);
  EXPECT_TRUE(classifier.try_traditional_tail_justify(native, out));
  EXPECT_EQ(out, AlignmentType::kLeft);
  for (nimbel::common::TextLine& line : text.lines) line.spans[0].is_ocr = true;
  VelAlignUtils::RunContext recognised = testing::features(kPage500, text);
  EXPECT_TRUE(classifier.try_traditional_tail_justify(recognised, out));
  EXPECT_EQ(out, AlignmentType::kJustify);
}

// One line deviating on one side only among ten stable lines suppresses the side decision;
// weak justification then needs nearly full lines.
TEST(ClassifyTest, SideBlockSuppressionAndWeakJustification) {
  std::vector<Extent> lines(10, Extent{0, 500});
  lines[4] = {30, 500};  // 30 pt in on the left: more than 0.5 x 0.08 x 500
  const nimbel::common::TextObject text = testing::paragraph(lines);
  VelAlignUtils::RunContext ctx = testing::features(kPage500, text);
  const VelAlignUtils classifier{AlignSettings{}};
  bool suppressed = false;
  EXPECT_TRUE(classifier.apply_side_block_suppression(ctx, suppressed));
  EXPECT_TRUE(suppressed);
  AlignmentType out = AlignmentType::kUndetermined;
  EXPECT_TRUE(classifier.try_weak_justify(ctx, out, 0.05f, 0.05f, 0.9f));
  EXPECT_EQ(out, AlignmentType::kJustify);
  EXPECT_FALSE(classifier.try_weak_justify(ctx, out, 0.05f, 0.05f, 0.5f)) << "full share below 0.9 x 0.7";

  const nimbel::common::TextObject even = testing::paragraph(std::vector<Extent>(10, Extent{0, 500}));
  VelAlignUtils::RunContext even_ctx = testing::features(kPage500, even);
  EXPECT_FALSE(classifier.apply_side_block_suppression(even_ctx, suppressed)) << "no deviating line";
  EXPECT_FALSE(suppressed);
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

// With the centre rescue on, a balanced paragraph with stable centres, one stable edge and
// the other spread over twice its tolerance is centred.
TEST(ClassifyTest, CentreRescue) {
  AlignSettings settings;
  settings.center_rescue = true;
  VelAlignUtils::RunContext ctx;
  ctx.container = &kPage500;
  ctx.container_width = 500;
  ctx.center_stable = ctx.left_stable = true;
  ctx.range_right = 16;  // 2 x 8
  ctx.median_left = 100;
  ctx.median_right = 400;
  EXPECT_EQ(VelAlignUtils(settings).final_side_decision(ctx, 0, 0), AlignmentType::kCenter);
  ctx.range_right = 15;
  EXPECT_EQ(VelAlignUtils(settings).final_side_decision(ctx, 0, 0), AlignmentType::kLeft);
  settings.center_rescue = false;
  ctx.range_right = 16;
  EXPECT_EQ(VelAlignUtils(settings).final_side_decision(ctx, 0, 0), AlignmentType::kLeft);
}

}  // namespace
}  // namespace morvent::utils
