/*
 * Exercises the corrections made around per-line marker detection: rescues bring back lines whose
 * neighbours show that they belong to a list, and filters drop quantities, long numbers and bodies
 * that look like values. Some cases run the whole pass through detectBatchTwoPass, while others
 * call a single step on records prepared by detectedExcept. Those steps edit the records in place
 * and match them to the lines by index, so the records are rebuilt before the next scenario.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/batch_review.h"
#include "analysis/lists/batch_two_pass.h"
#include "analysis/lists/list_numbering.h"
#include "analysis/lists/numbering_options.h"

namespace morvent::utils::batch_review {
namespace {

using Lines = std::vector<std::string>;

// The options the list parser detects with: separators belong to the marker, a body is required.
NumberingOptions parserOptions() {
  NumberingOptions options = MakeListNumberingOptions();
  options.useSeparators = true;
  options.requireBody = true;
  return options;
}

std::vector<bool> matched(const std::vector<MatchResult>& results) {
  std::vector<bool> out;
  for (const MatchResult& r : results) out.push_back(r.matched);
  return out;
}

std::vector<bool> batchMatched(const Lines& lines, const NumberingOptions& options) {
  return matched(detectBatchTwoPass(lines, &options));
}

TEST(BatchReviewTest, WordMarkersNeedPunctuationOrASequence) {
  const NumberingOptions options = parserOptions();
  // A Roman numeral without punctuation could be an ordinary word, so "iv Scope" fails beside
  // plain text. A dot is enough to accept it, and so is a run such as iii, iv, v.
  EXPECT_EQ(batchMatched({"iv Scope", "plain text"}, options), (std::vector<bool>{false, false}));
  EXPECT_EQ(batchMatched({"iv. Scope", "plain text"}, options), (std::vector<bool>{true, false}));
  EXPECT_EQ(batchMatched({"iii Terms", "iv Scope", "v Notes"}, options), (std::vector<bool>{true, true, true}));
}

// Records as the detector left them, with `missed` lines reset to unmatched.
std::vector<MatchResult> detectedExcept(const Lines& lines, const std::vector<std::size_t>& missed) {
  const NumberingOptions options = parserOptions();
  std::vector<MatchResult> results;
  for (const std::string& line : lines) results.push_back(detectListNumberingPerLine(line, &options));
  // A default MatchResult is the unmatched state that the rescue steps try to fill. The indices
  // are not checked, so they must lie within the lines.
  for (const std::size_t i : missed) results[i] = MatchResult{};
  return results;
}

TEST(BatchReviewTest, DominantKindBringsBackMissedLines) {
  const NumberingOptions options = parserOptions();
  const Lines bullets = {"\u2022 one", "\u2022 two", "\u2022 three", "    \u2022 indented"};
  std::vector<MatchResult> results = detectedExcept(bullets, {1, 3});
  rescueByDominantKind(bullets, options, results);
  EXPECT_EQ(matched(results), (std::vector<bool>{true, true, true, false})) << "same indentation only";

  const Lines decimals = {"1. a", "2. b", "3. c", "4. d"};
  // The reset line lies between 2 and 4, and the rescue has to restore its number as well as its
  // matched flag.
  results = detectedExcept(decimals, {2});
  rescueByDominantKind(decimals, options, results);
  ASSERT_TRUE(results[2].matched);
  EXPECT_EQ(results[2].value, 3);

  const Lines far = {"1. a", "60. b", "70. c"};
  results = detectedExcept(far, {1});
  // Setting the value by hand fixes the numbers around the reset line at 1 and 70, whatever the
  // detector read. Their distance of 69 is over the limit of 50.
  results[2].value = 70;
  rescueByDominantKind(far, options, results);
  EXPECT_FALSE(results[1].matched) << "a gap of more than 50 is not looked into";
}

TEST(BatchReviewTest, DottedRunsReachAcrossContinuationLines) {
  const NumberingOptions options = parserOptions();
  const Lines lines = {"2.1 Scope", "continued text", "2.2 Terms", "2.3 Notes"};
  // With only the last line reset, 2.1 and 2.2 still form a run across the unmarked line, and 2.3
  // continues it. Resetting 2.2 as well leaves 2.1 alone, which is not enough evidence.
  std::vector<MatchResult> results = detectedExcept(lines, {3});
  rescueDottedListItemsAcrossContinuationLines(lines, options, results);
  EXPECT_TRUE(results[3].matched);

  results = detectedExcept(lines, {2, 3});
  rescueDottedListItemsAcrossContinuationLines(lines, options, results);
  EXPECT_FALSE(results[3].matched) << "one matched row is no run";
}

TEST(BatchReviewTest, QuantitiesAndLongNumbersNeedNeighbours) {
  const NumberingOptions options = parserOptions();
  EXPECT_EQ(batchMatched({"1500 Market Street", "plain text"}, options), (std::vector<bool>{false, false}));
  // The same kind of four-digit number that fails alone as "1500 Market Street" is accepted here
  // because the three lines count up by one.
  EXPECT_EQ(batchMatched({"1001 alpha", "1002 beta", "1003 gamma"}, options), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(batchMatched({"1500. Market report", "plain text"}, options), (std::vector<bool>{true, false}));
  for (const char* unit : {"3 cups flour", "2023\u5E745\u67081\u65E5 report", "12"}) {
    EXPECT_FALSE(detectBatchTwoPass({unit, "plain text"}, &options)[0].matched) << unit;
  }
  const NumberingOptions defaults = MakeListNumberingOptions();  // no body required
  EXPECT_TRUE(detectBatchTwoPass({"12.", "plain text"}, &defaults)[0].matched) << "12.";

  const Lines apples = {"3 apples", "plain text"};
  // Nothing is reset, so the detector's own acceptance of "3 apples" is confirmed first; otherwise
  // the review step would have nothing to remove.
  std::vector<MatchResult> results = detectedExcept(apples, {});
  ASSERT_TRUE(results[0].matched);
  reviewPluralQuantities(apples, options, results);
  EXPECT_FALSE(results[0].matched);
  const Lines fruit = {"3 apples", "4 pears"};
  results = detectedExcept(fruit, {});
  ASSERT_EQ(matched(results), (std::vector<bool>{true, true}));
  reviewPluralQuantities(fruit, options, results);
  EXPECT_EQ(matched(results), (std::vector<bool>{true, true})) << "consecutive numbers keep each other";
}

TEST(BatchReviewTest, SingleLineContentFilter) {
  NumberingOptions options = parserOptions();
  options.singleLineContentFilter = true;
  // The filter judges the body, not the marker: these lines and most of the accepted ones below
  // share the marker "1.", and "1. 25%" passes again once the option is off.
  for (const char* line : {"1. 25%", "1. $100", "1. 2024-01-05", "1. 12:30", "1. /usr/local", "1. # note",
                           "1. \u56FE 3"}) {
    EXPECT_FALSE(detectBatchTwoPass({line}, &options)[0].matched) << line;
  }
  for (const char* line : {"1. Figure 3", "1. x = 1", "[12] Smith, J.", "1. \u7B2C\u4E09\u7AE0 \u603B\u5219"}) {
    EXPECT_TRUE(detectBatchTwoPass({line}, &options)[0].matched) << line;
  }
  options.singleLineContentFilter = false;
  EXPECT_TRUE(detectBatchTwoPass({"1. 25%"}, &options)[0].matched);
}

}  // namespace
}  // namespace morvent::utils::batch_review
