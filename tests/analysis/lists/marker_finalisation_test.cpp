/*
 * Drives the path from a numbering candidate to a finished match. Collectors and detectors propose
 * a token at the start of a line, finalizeMatch cuts the line into token, level text and body
 * around it, and parseTokenValue turns the token into a number. The dotted checks then tell real
 * numbering from quantities and dates. Most tests run tables of literal lines, and positions are
 * byte offsets, so a full-width or CJK character counts as three. Passing an options pointer or
 * null selects different behaviour in finalizeMatch and in the date check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/dotted_checks.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/token_values.h"
#include "analysis/text/roman_numerals.h"

namespace morvent::utils {
namespace {

NumberingOptions markerModeOptions() {
  NumberingOptions options = MakeListNumberingOptions();
  options.useSeparators = true;
  return options;
}

// Start is inclusive and end exclusive, both in bytes of the line, so "12" at the front is 0 to 2.
Candidate candidate(LevelNumFmt format, std::uint64_t start, std::uint64_t end, const char* text) {
  return {format, start, end, 80, text, false, -1};
}

TEST(FinalizeMatch, MarkerModeLevelTexts) {
  const NumberingOptions options = markerModeOptions();
  struct Case {
    const char* line;
    Candidate chosen;
    bool matched;
    const char* level;
    const char* body;
  };
  // The candidate may hold its brackets or leave them to the line: "(3)" spans bytes 0 to 3 with
  // both, while "7" in "[7]" spans only 1 to 2 and the brackets are picked up from around it.
  // Dotted tokens give one placeholder per segment. "A-Team" and the year before a CJK date
  // character stay unmatched because what follows the token is no accepted separator.
  const Case cases[] = {
      {"12. text", candidate(LevelNumFmt::kDecimal, 0, 2, "12"), true, "%1.", "text"},
      {"(3) text", candidate(LevelNumFmt::kDecimalEnclosedParen, 0, 3, "(3)"), true, "(%1)", "text"},
      {"[7] text", candidate(LevelNumFmt::kDecimalEnclosedParen, 1, 2, "7"), true, "[%1]", "text"},
      {"1.2.3 Title", candidate(LevelNumFmt::kDecimal, 0, 5, "1.2.3"), true, "%1.%2.%3", "Title"},
      {"A-Team", candidate(LevelNumFmt::kUpperLetter, 0, 1, "A"), false, "", ""},
      {"12\u3002x", candidate(LevelNumFmt::kDecimal, 0, 2, "12"), true, "%1\u3002", "x"},
      {"\uFF08\u4E00\uFF09x", candidate(LevelNumFmt::kChineseCounting, 3, 6, "\u4E00"), true,
       "\uFF08%1\uFF09", "x"},
      {"12)", candidate(LevelNumFmt::kDecimalEnclosedParen, 0, 3, "12)"), true, "%1)", ""},
      {"2023\u5E745\u67081\u65E5", candidate(LevelNumFmt::kDecimal, 0, 4, "2023"), false, "", ""},
  };
  for (const Case& c : cases) {
    const MatchResult result = finalizeMatch(c.line, c.chosen, &options);
    EXPECT_EQ(result.matched, c.matched) << c.line;
    EXPECT_EQ(result.levelText, c.level) << c.line;
    EXPECT_EQ(result.bodyText, c.body) << c.line;
  }
}

TEST(FinalizeMatch, BodyRequirementTrimAndLineMode) {
  // With a body required, "12." is refused since nothing follows it, yet the dotted "1.2" still
  // matches at the end of the line.
  NumberingOptions options = markerModeOptions();
  options.requireBody = true;
  EXPECT_FALSE(finalizeMatch("12.", candidate(LevelNumFmt::kDecimal, 0, 2, "12"), &options).matched);
  EXPECT_TRUE(finalizeMatch("1.2", candidate(LevelNumFmt::kDecimal, 0, 3, "1.2"), &options).matched);

  // The full stop leaves the token and comes back as the separator: taken off the body once.
  Candidate full_stop{LevelNumFmt::kDecimalEnclosedFullstop, 0, 3, 62, "12.", true, -1};
  const MatchResult trimmed = finalizeMatch("12. Prize", full_stop, nullptr);
  EXPECT_EQ(trimmed.token, "12");
  // The candidate ended at 3; dropping the one-byte full stop from the token pulls the end back to
  // 2.
  EXPECT_EQ(trimmed.markerEnd, 2);
  EXPECT_EQ(trimmed.levelText, "%1.");
  EXPECT_EQ(trimmed.bodyText, "Prize");

  // Without options the text in front of the marker is kept in the level text. The digit sits at
  // byte 4, the parenthesis at 5 and the space at 6, so the body starts at 7.
  const MatchResult line_mode =
      finalizeMatch("see 4) here", candidate(LevelNumFmt::kDecimal, 4, 5, "4"), nullptr);
  EXPECT_EQ(line_mode.levelText, "see %1)");
  EXPECT_EQ(line_mode.bodyStart, 7);
  EXPECT_EQ(line_mode.value, 4);
}

TEST(FinalizeMatch, OffsetsBeyondTheLineAreCut) {
  const NumberingOptions options = markerModeOptions();
  // The end of 9 is cut to the line's single byte, which leaves an empty body instead of a read
  // past the end.
  const MatchResult result =
      finalizeMatch("7", candidate(LevelNumFmt::kDecimal, 0, 9, "7"), &options);
  EXPECT_EQ(result.markerEnd, 1);
  EXPECT_EQ(result.bodyText, "");
  // Even the start lies outside an empty line here, so no positive body start may come back.
  EXPECT_FALSE(finalizeMatch("", candidate(LevelNumFmt::kDecimal, 3, 9, "7"), nullptr).bodyStart > 0);
}

TEST(TokenValues, ReadsEachFamily) {
  struct Case {
    LevelNumFmt format;
    const char* token;
    int value;
  };
  // Zero is the result for a token its format cannot read: a stray full stop, two letters, or
  // twelve digits that do not fit an int. A dotted token yields its last segment, so "3.1.4" gives
  // 4. Chinese numerals are summed by place: two tens and three make 23, and one hundred, a zero
  // and five make 105. Enclosed tokens are read through their brackets, in ASCII or full width,
  // but "(c)" holds no number.
  const Case cases[] = {
      {LevelNumFmt::kLowerRoman, "iv", 4},
      {LevelNumFmt::kUpperRoman, "\u216B", 12},
      {LevelNumFmt::kUpperRoman, "X.", 0},
      {LevelNumFmt::kUpperLetter, "c", 3},
      {LevelNumFmt::kLowerLetter, "ab", 0},
      {LevelNumFmt::kDecimalZero, "007", 7},
      {LevelNumFmt::kDecimal, "12a", 0},
      {LevelNumFmt::kDecimal, "123456789012", 0},
      {LevelNumFmt::kDecimal, "3.1.4", 4},
      {LevelNumFmt::kChicago, "Twelfth", 12},
      {LevelNumFmt::kCardinalText, "twelfth", 0},
      {LevelNumFmt::kDecimalFullWidth, "\uFF13", 3},
      {LevelNumFmt::kDecimalEnclosedCircle, "\u2473", 20},
      {LevelNumFmt::kChineseCounting, "\u4E8C\u5341\u4E09", 23},
      {LevelNumFmt::kChineseCounting, "\u4E00\u767E\u96F6\u4E94", 105},
      {LevelNumFmt::kChineseCounting, "\u5341\u4E8C\u4E07", 0},
      {LevelNumFmt::kDecimalEnclosedParen, "(\u4E09)", 3},
      {LevelNumFmt::kDecimalEnclosedParen, "\uFF08\uFF13\uFF09", 3},
      {LevelNumFmt::kDecimalEnclosedParen, "(c)", 0},
      {LevelNumFmt::kRussianLower, "\u044F", 32},
      {LevelNumFmt::kArabicAbjad, "\u064A", 10},
      {LevelNumFmt::kArabicAlpha, "\u0661\u0662", 12},
      {LevelNumFmt::kThaiLetters, "\u0E2E", 46},
      {LevelNumFmt::kHindiNumbers, "\u0967\u0966", 10},
      {LevelNumFmt::kIroha, "\u3059", 46},
      {LevelNumFmt::kBullet, "1", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseTokenValue(c.format, c.token), c.value) << c.token;
  }
}

TEST(LineStartMarkers, DottedCollector) {
  struct Case {
    const char* line;
    const char* token;
  };
  // An empty token means nothing is collected. "12.05" fits a two-digit day and month and is
  // dropped, while "32.05" and "12.13" are kept, as 32 is no day and 13 no month. A space next to
  // the inner dot, a unit such as "kg" and a seventh segment also rule a line out.
  const Case cases[] = {
      {"3.1 Title", "3.1"},   {"12.05 Title", ""}, {"12.13 Title", "12.13"}, {"32.05 Title", "32.05"},
      {"1. 2 Title", ""},     {"1 .2 Title", ""},  {"1.2. Title", "1.2"},    {"1.2 kg", ""},
      {"1.2.3.4.5.6.7 X", ""}, {"1.2", "1.2"},     {"", ""},
  };
  for (const Case& c : cases) {
    std::vector<Candidate> found;
    collectDottedDecimalAtLineStart(c.line, found, nullptr);
    EXPECT_EQ(found.empty() ? "" : found.front().text, c.token) << c.line;
  }
}

TEST(LineStartMarkers, BareDecimalAndSegments) {
  const MatchResult ascii = detectBareDecimalNumberingAtLineStart("12 text", nullptr);
  EXPECT_EQ(ascii.format, LevelNumFmt::kDecimal);
  EXPECT_EQ(ascii.token, "12");
  // The ideographic space separates number and body just as an ASCII space does, and the
  // full-width digits decide the format.
  const MatchResult wide =
      detectBareDecimalNumberingAtLineStart("\uFF11\uFF12\u3000text", nullptr);
  EXPECT_EQ(wide.format, LevelNumFmt::kDecimalFullWidth);
  EXPECT_EQ(wide.value, 12);
  // A bare number needs both a gap and some text after it; trailing blanks alone do not count as a
  // body.
  for (const char* line : {"12", "12   ", "12a", ""}) {
    EXPECT_FALSE(detectBareDecimalNumberingAtLineStart(line, nullptr).matched) << line;
  }
  EXPECT_EQ(parseDottedNumberingSegments("\uFF11\uFF0E\uFF12"), (std::vector<int>{1, 2}));
  // Spaces inside a segment are dropped, so "2 3" joins into 23.
  EXPECT_EQ(parseDottedNumberingSegments("1.2 3"), (std::vector<int>{1, 23}));
  EXPECT_TRUE(parseDottedNumberingSegments("7").empty());
  EXPECT_TRUE(parseDottedNumberingSegments("1..2").empty());
  // A segment too large for an int is held at the largest int instead of wrapping round.
  EXPECT_EQ(parseDottedNumberingSegments("99999999999999.1").front(), 2147483647);
}

TEST(LineStartMarkers, RomanValidators) {
  EXPECT_TRUE(isValidUpperRoman("XIV"));
  // This is 4999 in ten letters. The refused 4888 further down is smaller but takes sixteen
  // letters, so value alone does not decide.
  EXPECT_TRUE(isValidUpperRoman("MMMMCMXCIX"));
  EXPECT_FALSE(isValidUpperRoman("IIII"));
  EXPECT_FALSE(isValidUpperRoman("IC"));
  EXPECT_FALSE(isValidUpperRoman(""));
  EXPECT_FALSE(isValidUpperRoman("MMMMDCCCLXXXVIII"));
  EXPECT_TRUE(isValidLowerRoman("xiv"));
  EXPECT_FALSE(isValidLowerRoman("XIV"));
}

TEST(DottedChecks, FollowersQuantitiesAndDates) {
  struct Follower {
    const char* after;
    bool expected;
  };
  // The 3 passed below is the byte just past "1.2", where each follower begins. A dash is accepted
  // when it ends the line but not when a title follows it, and a space needs a word behind it that
  // is neither a unit nor a number.
  const Follower followers[] = {{" Introduction", true}, {" km", false}, {" 3", false},
                                {"\u3001", true},        {"\uFF1D", true}, {"\uFF3D", false},
                                {"\u2014 Overview", false}, {"\u2014", true}, {"x", false}};
  for (const Follower& f : followers) {
    EXPECT_EQ(shouldConsiderDottedAtLineStart(std::string("1.2") + f.after, 3), f.expected) << f.after;
  }
  EXPECT_TRUE(isLikelyQuantityAfterToken("3 cups flour", 1, false));
  EXPECT_TRUE(isLikelyQuantityAfterToken("3\uFF1Atsp", 1, false));
  // The fraction between the number and its unit is skipped, so "cups" is still found.
  EXPECT_TRUE(isLikelyQuantityAfterToken("3 1/2 cups", 1, false));
  EXPECT_TRUE(isLikelyQuantityAfterToken("25\u2103", 2, false));
  EXPECT_FALSE(isLikelyQuantityAfterToken("12 apples", 2, false));
  // Same line as before: the last argument alone turns "apples" from an ordinary word into a
  // counted thing.
  EXPECT_TRUE(isLikelyQuantityAfterToken("12 apples", 2, true));
  EXPECT_EQ(normalizeDottedTokenAscii("\uFF11\uFF0E\uFF12 \u3000"), "1.2");

  const NumberingOptions options = MakeListNumberingOptions();
  struct Date {
    const char* line;
    int token_bytes;
    bool expected;
  };
  // Only the first number is the token. "2021.05.01" needs both further parts to be a date, so
  // "2021.05 report" is not one. A year range needs its tilde, day 32 is out of range, and 1850 is
  // refused as a year although the two-digit 98 passes.
  const Date dates[] = {{"2023\u5E745\u67081\u65E5", 4, true}, {"98\u5E74", 2, true},
                        {"12\u65E5", 2, true},                 {"32\u65E5", 2, false},
                        {"2021.05.01", 4, true},               {"2021.05 report", 4, false},
                        {"2020 ~ 2022 budget", 4, true},       {"2020 budget 2021", 4, false},
                        {"1850\u5E74", 4, false}};
  for (const Date& d : dates) {
    const std::string line = d.line;
    const std::string token = line.substr(0, static_cast<std::size_t>(d.token_bytes));
    MatchResult match;
    match.matched = true;
    match.format = LevelNumFmt::kDecimal;
    match.token = token;
    match.value = parseTokenValue(LevelNumFmt::kDecimal, token);
    match.markerStart = 0;
    match.markerEnd = d.token_bytes;
    // The body begins after dots and spaces, so "2021.05.01" leaves "05.01" for the check to read.
    std::size_t body = static_cast<std::size_t>(d.token_bytes);
    while (body < line.size() && (line[body] == '.' || line[body] == ' ')) ++body;
    match.bodyText = line.substr(body);
    EXPECT_EQ(isLikelyDateLikeDecimalLineStart(line, match, &options), d.expected) << d.line;
    // With null options none of these lines counts as a date.
    EXPECT_FALSE(isLikelyDateLikeDecimalLineStart(line, match, nullptr)) << d.line;
  }
  std::string doubled = "((%1))";
  // Each call handles one bracket: the first leaves "(%1))", the second "(%1)".
  collapseDoubledText(doubled, "(");
  collapseDoubledText(doubled, ")");
  EXPECT_EQ(doubled, "(%1)");
}

}  // namespace
}  // namespace morvent::utils
