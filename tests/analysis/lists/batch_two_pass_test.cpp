/*
 * Tests detectBatchTwoPass, which reads a line's marker in the light of the lines around it.
 * Tables of short batches go through the detector, and the formats helper reduces the records to
 * one format per line so that a whole batch compares in one step. The cases cover ambiguous
 * letters, filters against false markers, dotted numbers, and the fallback to line-by-line
 * detection when batchMode is off or no options are given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/batch_two_pass.h"
#include "analysis/lists/numbering_options.h"

namespace morvent::utils::batch_two_pass {
namespace {

using Lines = std::vector<std::string>;

// The format each line's marker was read as; kNone for no marker.
std::vector<LevelNumFmt> formats(const Lines& lines, const NumberingOptions* options) {
  std::vector<LevelNumFmt> out;
  // An unmatched record is mapped to kNone explicitly, so the comparison does not depend on what
  // its format field holds.
  for (const MatchResult& r : detectBatchTwoPass(lines, options)) out.push_back(r.matched ? r.format : LevelNumFmt::kNone);
  return out;
}

constexpr LevelNumFmt kNone = LevelNumFmt::kNone;
constexpr LevelNumFmt kDecimal = LevelNumFmt::kDecimal;
constexpr LevelNumFmt kLowerLetter = LevelNumFmt::kLowerLetter;
constexpr LevelNumFmt kUpperLetter = LevelNumFmt::kUpperLetter;
constexpr LevelNumFmt kLowerRoman = LevelNumFmt::kLowerRoman;

TEST(BatchTwoPassTest, NeighboursDecideRomanVersusLetter) {
  const NumberingOptions options = MakeListNumberingOptions();
  struct Case {
    const char* name;
    Lines lines;
    std::vector<LevelNumFmt> expected;
  };
  // The letters i, v, c and d are Roman digits too. "i." becomes Roman because ii and iii follow,
  // while "C." stays a letter because D and E continue the alphabet. A lone "c." has no neighbour
  // to decide it and is read as a letter.
  const std::vector<Case> cases = {
      {"letters a to d", {"a. one", "b. two", "c. three", "d. four"}, {kLowerLetter, kLowerLetter, kLowerLetter, kLowerLetter}},
      {"i before ii and iii", {"i. one", "ii. two", "iii. three"}, {kLowerRoman, kLowerRoman, kLowerRoman}},
      {"v before vi and vii", {"v. one", "vi. two", "vii. three"}, {kLowerRoman, kLowerRoman, kLowerRoman}},
      {"lone c", {"c. three", "plain text"}, {kLowerLetter, kNone}},
      {"C D E", {"C. one", "D. two", "E. three"}, {kUpperLetter, kUpperLetter, kUpperLetter}},
  };
  for (const Case& c : cases) EXPECT_EQ(formats(c.lines, &options), c.expected) << c.name;
}

TEST(BatchTwoPassTest, StrictFiltersDropWordsQuantitiesAndFractions) {
  const NumberingOptions options = MakeListNumberingOptions();
  struct Case {
    const char* line;
    bool marker;
  };
  const std::vector<Case> cases = {
      {"a new approach", false}, {"a) new", true},       {"1.5 kg", false},     {"3.14 meters", false},
      {"12.05.23", false},       {"5kg", false},         {"x1 = 2", false},     {"12", false},
      {"12. Scope", true},       {"(iv) item", true},    {"(see) item", false}, {"\u4E00\u4E2A\u4EBA", false},
      {"\u4E00\u3001\u603B\u5219", true},
  };
  for (const Case& c : cases) {
    // The plain second line offers no sequence to support the first, so the verdict rests on the
    // line's own shape. "12. Scope" passes by its dot and body, "12" alone does not, and "1.5 kg"
    // is read as a quantity.
    const std::vector<MatchResult> results = detectBatchTwoPass({c.line, "plain text"}, &options);
    EXPECT_EQ(results[0].matched, c.marker) << c.line;
  }
}

TEST(BatchTwoPassTest, DottedNumberKeepsItsLongCandidate) {
  const NumberingOptions options = MakeListNumberingOptions();
  const std::vector<MatchResult> results = detectBatchTwoPass({"1.2.3 Scope"}, &options);
  ASSERT_TRUE(results[0].matched);
  // Calling rfind with position 0 is a prefix test: the token must start with "1.2.3" but may
  // carry more after it. A shorter reading such as "1." would fail.
  EXPECT_EQ(results[0].token.rfind("1.2.3", 0), 0u) << results[0].token;
}

TEST(BatchTwoPassTest, WithoutBatchModeEveryLineStandsAlone) {
  NumberingOptions options = MakeListNumberingOptions();
  options.batchMode = false;
  const Lines lines = {"i. one", "ii. two"};
  // Null options and batchMode off must give the same formats for these lines. The empty batches
  // below must return an empty result on all three option paths.
  EXPECT_EQ(formats(lines, &options), formats(lines, nullptr));
  EXPECT_TRUE(detectBatchTwoPass({}, &options).empty());
  EXPECT_TRUE(detectBatchTwoPass({}, nullptr).empty());
  options.batchMode = true;
  EXPECT_TRUE(detectBatchTwoPass({}, &options).empty());
}

TEST(BatchTwoPassTest, SingleLineDetectorFollowsTheBatchOption) {
  NumberingOptions options = MakeListNumberingOptions();
  // The single-line entry point applies the quantity filter as well while batchMode is on. A plain
  // "3. Scope" must read as decimal in either mode.
  EXPECT_EQ(detectListNumbering("1.5 kg", &options).matched, false);
  EXPECT_EQ(detectListNumbering("3. Scope", &options).format, kDecimal);
  options.batchMode = false;
  EXPECT_EQ(detectListNumbering("3. Scope", &options).format, kDecimal);
}

}  // namespace
}  // namespace morvent::utils::batch_two_pass
