/*
 * Tests the evidence gathered from neighbouring lines before a number is taken as list numbering.
 * Matches, texts and lines are parallel vectors, with an unmatched MatchResult marking a line that
 * has no marker. Some functions rewrite their input, cleaning leading junk or filling in a missed
 * match, and others only judge whether a run is a list, a column of line numbers or a set of
 * references.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/sequence_evidence.h"
#include "list_lines.h"

namespace morvent::core {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::TextLine;
using utils::MatchResult;

// The body start allows one byte for a separator and one for a space: for 12 the marker ends at 2
// and the body starts at 4.
MatchResult decimal(int value, const std::string& body, const std::string& level_text = "%1.") {
  MatchResult m;
  m.matched = true;
  m.format = LevelNumFmt::kDecimal;
  m.token = std::to_string(value);
  m.value = value;
  m.levelText = level_text;
  m.bodyText = body;
  m.markerStart = 0;
  m.markerEnd = static_cast<int>(m.token.size());
  m.bodyStart = m.markerEnd + 2;
  return m;
}

TEST(SequenceEvidenceTest, LeadingJunkBecomesSpacesByteForByte) {
  std::string text = "\t\xE3\x80\x80 1. item";
  SanitizeLeadingListJunkForDetect(text);
  // The tab stays, and the three-byte ideographic space becomes three spaces, so with the real one
  // there are four. Keeping the length keeps byte offsets valid.
  EXPECT_EQ(text, "\t    1. item");
  std::string accented = "\xC3\xA9\x07";
  SanitizeLeadingListJunkForDetect(accented);
  // Cleaning stops at the first real character, so the control byte behind the accented letter
  // remains.
  EXPECT_EQ(accented, "\xC3\xA9\x07");
  // Split in two literals because the hex escape would otherwise take the digit 1 as part of its
  // value.
  std::string bell = "\x07" "1.";
  SanitizeLeadingListJunkForDetect(bell);
  EXPECT_EQ(bell, " 1.");
}

TEST(SequenceEvidenceTest, YearAfterANumberIsRescuedBetweenNeighbours) {
  const std::vector<std::string> texts = {"2. Intro", "3. 2021 plan", "4. Next"};
  std::vector<MatchResult> matches = {decimal(2, "Intro"), MatchResult{}, decimal(4, "Next")};
  RescueAdjacentYearDecimalMatches(texts, matches);
  ASSERT_TRUE(matches[1].matched);
  // The 3 comes from the line itself and fits between 2 and 4. The rescued body keeps its leading
  // space.
  EXPECT_EQ(matches[1].value, 3);
  EXPECT_EQ(matches[1].bodyText, " 2021 plan");
  // None of these bodies opens with a plain year: one has five digits, one continues as a slashed
  // date, and 1899 is too early.
  for (const char* line : {"3. 20215 plan", "3. 2021/05", "3. 1899 x"}) {
    std::vector<MatchResult> kept = {decimal(2, "Intro"), MatchResult{}, decimal(4, "Next")};
    RescueAdjacentYearDecimalMatches({"2. Intro", line, "4. Next"}, kept);
    EXPECT_FALSE(kept[1].matched) << line;
  }
}

TEST(SequenceEvidenceTest, PrintedLineNumbersNeedEightLinesMostlyConfirmed) {
  std::vector<std::string> texts;
  std::vector<MatchResult> matches;
  for (int i = 1; i <= 9; ++i) {
    texts.push_back(std::to_string(i) + " text");
    matches.push_back(decimal(i, "text", "%1"));
  }
  const std::vector<TextLine> lines = testing::stacked_lines(texts);
  // Clearing two of nine leaves 7, about 78 percent, which passes; one more leaves 6, about 67
  // percent, which does not.
  for (std::size_t i = 7; i < 9; ++i) matches[i] = MatchResult{};
  EXPECT_TRUE(IsLikelyBareDecimalLineNumberColumn(matches, lines)) << "7 of 9 confirmed";
  matches[6] = MatchResult{};
  EXPECT_FALSE(IsLikelyBareDecimalLineNumberColumn(matches, lines)) << "6 of 9 confirmed";
  const std::vector<TextLine> seven(lines.begin(), lines.begin() + 7);
  // Six of these seven are confirmed, a higher share than the accepted 7 of 9, so it is the line
  // count that refuses them.
  EXPECT_FALSE(IsLikelyBareDecimalLineNumberColumn({matches.begin(), matches.begin() + 7}, seven));
}

TEST(SequenceEvidenceTest, SuperscriptMarkersAreReferences) {
  TextLine line = testing::list_line({testing::list_span("12", 72, 100, 6), testing::list_span(" Note", 78, 100)});
  line.spans[0].style.superscript = true;
  const MatchResult m = decimal(12, "Note", "%1");
  EXPECT_TRUE(HasSuperscriptReferenceNumbering({line}, {m}));
  TextLine split = testing::list_line({testing::list_span("1", 72, 100), testing::list_span("2 Note", 77, 100, 6)});
  split.spans[1].style.superscript = true;
  // The marker "12" is spread over two spans and only its second digit is raised; a partly raised
  // marker is no reference.
  EXPECT_FALSE(HasSuperscriptReferenceNumbering({split}, {m}));
}

TEST(SequenceEvidenceTest, SignaturesSegmentsAndProbes) {
  // Digits after the percent sign become N, so levels 1 and 12 share a pattern. A placeholder
  // without digits is left as it is, and an empty level text falls back to "%1".
  const auto pattern = [](const std::string& level_text) {
    return MakeOrderedStyleSignature(decimal(1, "x", level_text)).pattern;
  };
  EXPECT_EQ(pattern("%1)"), "%N)");
  EXPECT_EQ(pattern("(%12)"), "(%N)");
  EXPECT_EQ(pattern("%a"), "%a");
  EXPECT_EQ(pattern(""), "%1");
  EXPECT_TRUE(IsSameOrderedStyle(MakeOrderedStyleSignature(decimal(1, "x", "%1.")),
                                 MakeOrderedStyleSignature(decimal(3, "y", "%3."))));
  EXPECT_FALSE(MakeOrderedStyleSignature(MatchResult{}).valid);

  EXPECT_EQ(ParseDottedSegments("1.2.3"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ParseDottedSegments("1. 2"), (std::vector<int>{1, 2}));
  EXPECT_EQ(ParseDottedSegments("\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x92"), (std::vector<int>{1, 2}));
  EXPECT_EQ(ParseDottedSegments("1 2.3"), (std::vector<int>{12, 3}));
  // A trailing dot, an empty segment or more than six segments voids the whole token instead of
  // returning the readable part.
  for (const char* token : {"1.", "1..2", "1.2.3.4.5.6.7"}) EXPECT_TRUE(ParseDottedSegments(token).empty());

  EXPECT_TRUE(BodyStartsWithDigitPath("12 / 5"));
  EXPECT_TRUE(BodyStartsWithDigitPath("2021/05/01"));
  EXPECT_FALSE(BodyStartsWithDigitPath("12 apples"));
  // Zero signals that the text holds nothing but blanks.
  EXPECT_EQ(FirstNonSpaceByte("   "), 0);
  EXPECT_EQ(FirstNonSpaceByte(" \t/x"), '/');
}

TEST(SequenceEvidenceTest, DigitBodiesNeedANeighbourInSequence) {
  // The body "5 apples" could make "2. 5" look like a decimal number, but 1 and 3 on either side
  // confirm the 2. In the second set 1 and 5 are not consecutive, so nothing does.
  const std::vector<MatchResult> matches = {decimal(1, "a"), decimal(2, "5 apples"), decimal(3, "c")};
  const std::vector<std::string> texts(3);
  EXPECT_TRUE(HasConservativeDecimalSequenceEvidence(matches, texts, 1));
  const std::vector<MatchResult> gap = {decimal(1, "a"), decimal(5, "5 apples")};
  EXPECT_FALSE(HasConservativeDecimalSequenceEvidence(gap, texts, 1));
  // An index past the end is answered with false rather than read.
  EXPECT_FALSE(HasConservativeDecimalSequenceEvidence(matches, texts, 7));
}

}  // namespace
}  // namespace morvent::core
