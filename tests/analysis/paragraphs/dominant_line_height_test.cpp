/*
 * Checks which line height wins when the spans of a paragraph disagree. Each case puts its
 * weighted spans on a single line and compares the resolved height.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "analysis/paragraphs/dominant_line_height.h"
#include "analysis/paragraphs/paragraph_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextSpan;

// A span of `count` chars carrying the metric line height m.
TextSpan weighted(float m, int count) {
  TextSpan s = testing::span({0, 0, 10, 10}, 10, count);
  s.style.line_height = m;
  return s;
}

// Votes are characters: 20 + 20 at height 10 beat 30 at height 12, while 30 against 30 goes to 12.
// Heights of zero or below never win, so such spans alone give 0.
TEST(DominantLineHeightTest, MostCharactersWinAndTiesGoToTheLarger) {
  TextSpan text_only = weighted(14, 0);
  text_only.text = "x";
  const struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    float height;
  } cases[] = {
      {"tie", {weighted(10, 30), weighted(12, 30)}, 12},
      {"one more char", {weighted(10, 31), weighted(12, 30)}, 10},
      {"votes add up across spans", {weighted(10, 20), weighted(12, 30), weighted(10, 20)}, 10},
      {"a span with text only weighs one", {text_only, weighted(9, 0)}, 14},
      {"no height", {weighted(0, 5), weighted(-1, 5)}, 0},
  };
  for (const Case& c : cases) {
    const auto text = testing::paragraph_of({testing::line_of(c.spans)});
    EXPECT_EQ(resolve_dominant_metric_single_line_height(text), c.height) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
