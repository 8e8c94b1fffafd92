#include "docx/line_fitting/docx_uniform_line_tracking.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::placeholder_at;
using testing::run_of;
using testing::TestParagraph;

TextSpan spaced(TextSpan run, float spacing) {
  run.style.char_spacing = spacing;
  return run;
}

// Letters and spaces 10 pt wide in Word at 10 pt, in a container `width` wide.
TestParagraph tracked_paragraph(std::vector<TextSpan> runs, float width) {
  TestParagraph p;
  p.core.face = advance_face({{U'a', 72.0f}, {U' ', 72.0f}});
  p.rect.right = width;
  p.lines = {line_of(std::move(runs))};
  return p;
}

std::vector<float> spacings(const TestParagraph& p) {
  std::vector<float> result;
  for (const TextSpan& run : p.lines[0].spans) result.push_back(run.style.char_spacing);
  return result;
}

void track(TestParagraph& p) {
  DocxParagraphFit fit = p.fit();
  track_full_lines_uniformly(fit, DocxRunMeasures(p.core), DocxWrapWidths::of(fit));
}

TEST(DocxUniformLineTrackingTest, FullLineTakesTheLetterWeightedMean) {
  TestParagraph p = tracked_paragraph({spaced(run_of(U"aaaaaaaaaa", 0, 10), 0.15f),
                                       spaced(run_of(U"aaaaaaaaaa", 100, 10), 0.15f),
                                       spaced(run_of(U"aaaaa", 200, 10), 0.2f)},
                                      250.0f);
  track(p);
  // floor((3 x 10 + 3 x 10 + 4 x 5) / 25) = 3 twips.
  EXPECT_EQ(spacings(p), (std::vector<float>{0.15f, 0.15f, 0.15f}));
}

TEST(DocxUniformLineTrackingTest, OnlyLinesWithin40TwipsOfTheirRoomAreEvened) {
  // 82.5 pt = 1650 twips in Word; 5 and 7.5 twips over four letters each give 6 twips.
  const std::vector<TextSpan> runs = {spaced(run_of(U"aaaa", 0, 10), 0.25f), spaced(run_of(U"aaaa", 40, 10), 0.375f)};
  struct Case {
    const char* name;
    float width;
    std::vector<float> spacing;
  };
  const Case cases[] = {
      {"41 twips short", 84.55f, {0.25f, 0.375f}},
      {"40 twips short", 84.5f, {0.3f, 0.3f}},
  };
  for (const Case& c : cases) {
    TestParagraph p = tracked_paragraph(runs, c.width);
    track(p);
    EXPECT_EQ(spacings(p), c.spacing) << c.name;
  }
}

TEST(DocxUniformLineTrackingTest, AKnownWidthStandsInForMeasuringTheLine) {
  // Measured, the line is 1650 twips, 41 short of its room; known as 82.54 pt (1651 twips) it is
  // 40 short and evened to 6 twips.
  const std::vector<TextSpan> runs = {spaced(run_of(U"aaaa", 0, 10), 0.25f), spaced(run_of(U"aaaa", 40, 10), 0.375f)};
  struct Case {
    const char* name;
    std::vector<std::optional<float>> known;
    std::vector<float> spacing;
  };
  const Case cases[] = {
      {"measured", {std::nullopt}, {0.25f, 0.375f}},
      {"known", {82.54f}, {0.3f, 0.3f}},
  };
  for (const Case& c : cases) {
    TestParagraph p = tracked_paragraph(runs, 84.55f);
    DocxParagraphFit fit = p.fit();
    track_full_lines_uniformly(fit, DocxRunMeasures(p.core), DocxWrapWidths::of(fit), c.known);
    EXPECT_EQ(spacings(p), c.spacing) << c.name;
  }
}

TEST(DocxUniformLineTrackingTest, LinesWithoutTwoTrackedRunsAreLeftAlone) {
  const std::vector<std::vector<TextSpan>> lines = {
      {spaced(run_of(U"aaaa", 0, 10), 0.25f)},
      {spaced(run_of(U"aaaa", 0, 10), 0.25f), spaced(run_of(U"aaaa", 40, 10), 0.025f)},
  };
  for (const std::vector<TextSpan>& runs : lines) {
    TestParagraph p = tracked_paragraph(runs, 40.0f);
    const std::vector<float> before = spacings(p);
    track(p);
    EXPECT_EQ(spacings(p), before) << runs.size() << " runs";
  }
}

// Runs at 2 and 8 twips whose glyphs stand 10 pt apart in the source; the second run's glyphs
// stand `second_pitch` apart, from `second_start`.
TEST(DocxUniformLineTrackingTest, WideSpacingSpreadNeedsEvenSourcePitch) {
  TextSpan rotated = run_of(U"a", 45, 10);
  rotated.rotation = 0.5f;
  struct Case {
    const char* name;
    TextSpan middle;
    float second_start;
    float second_pitch;
    bool evened;
  };
  const Case cases[] = {
      {"pitch 10 and 10.5; a space breaks the 30 pt step out of the chain", run_of(U" ", 40, 10), 60, 10.5f, true},
      {"a placeholder does not break it", placeholder_at(U' ', 40), 60, 10.5f, false},
      {"a rotated run does not break it", rotated, 60, 10.5f, false},
      {"every advance the same", run_of(U" ", 40, 10), 50, 10.0f, false},
  };
  for (const Case& c : cases) {
    TestParagraph p = tracked_paragraph({spaced(run_of(U"aaaa", 0, 10), 0.1f), c.middle,
                                         spaced(run_of(U"aaaa", c.second_start, c.second_pitch), 0.4f)},
                                        80.0f);
    track(p);
    const float expected = c.evened ? 0.25f : 0.4f;  // floor((2 x 4 + 8 x 4) / 8) = 5 twips
    EXPECT_EQ(p.lines[0].spans.back().style.char_spacing, expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::common
