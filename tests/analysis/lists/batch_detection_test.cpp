/*
 * Checks detectBatch with batchMode off, where it still returns one record per input line and
 * settles on a single parenthesis style for the whole batch. A second table pins how
 * classifyRescueKind sorts a record by its matched flag, format and level text.
 */
#include "analysis/lists/batch_detection.h"

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

NumberingOptions perLineMarkerMode() {
  NumberingOptions options = MakeListNumberingOptions();
  options.batchMode = false;
  options.useSeparators = true;
  return options;
}

TEST(BatchDetection, OneRecordPerLineAndOneParenthesisStyle) {
  const NumberingOptions options = perLineMarkerMode();
  EXPECT_TRUE(detectBatch({}, &options).empty());
  const std::vector<std::string> mixed = {"\uFF081\uFF09 first", "(2) second", "plain text"};
  const std::vector<MatchResult> results = detectBatch(mixed, &options);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].levelText, "(%1)");
  EXPECT_EQ(results[1].levelText, "(%1)");
  EXPECT_EQ(results[0].value, 1);
  EXPECT_EQ(results[0].bodyText, "first");

  // No line here has a complete half-width pair: the second opens full-width and closes
  // half-width, so both take the full-width style. In the batch above, the half-width "(2)" pulled
  // the full-width line over to its own style.
  const std::vector<std::string> wide = {"\uFF081\uFF09 first", "\uFF082) second"};
  const std::vector<MatchResult> wide_results = detectBatch(wide, &options);
  EXPECT_EQ(wide_results[0].levelText, "\uFF08%1\uFF09");
  EXPECT_EQ(wide_results[1].levelText, "\uFF08%1\uFF09");
}

TEST(BatchDetection, RescueKinds) {
  struct Case {
    bool matched;
    LevelNumFmt format;
    const char* level;
    int kind;
  };
  // The "x" row shows that kDecimalEnclosedParen gives kind 2 whatever the level text. For plain
  // decimals the text decides: a dot of either width gives 1, a full-width closing parenthesis 2,
  // but a half-width one 0.
  const Case cases[] = {
      {false, LevelNumFmt::kDecimal, "%1.", 0},
      {true, LevelNumFmt::kBullet, "", 3},
      {true, LevelNumFmt::kDecimalEnclosedParen, "x", 2},
      {true, LevelNumFmt::kDecimal, "%1.", 1},
      {true, LevelNumFmt::kDecimal, "%1.%2", 0},
      {true, LevelNumFmt::kDecimal, "%1\uFF0E", 1},
      {true, LevelNumFmt::kDecimal, "%1\uFF09", 2},
      {true, LevelNumFmt::kDecimal, "%1)", 0},
      {true, LevelNumFmt::kDecimal, "%1\u3001", 0},
      {true, LevelNumFmt::kDecimal, "%1", 0},
      {true, LevelNumFmt::kLowerRoman, "%1.", 0},
  };
  for (const Case& c : cases) {
    MatchResult record;
    record.matched = c.matched;
    record.format = c.format;
    record.levelText = c.level;
    EXPECT_EQ(classifyRescueKind(record), c.kind) << c.level;
  }
}

}  // namespace
}  // namespace morvent::utils
