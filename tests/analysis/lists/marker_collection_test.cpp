/*
 * Tests marker detection from raw bytes to a chosen marker. Collectors append candidates, byte
 * ranges of a line with a format, text and priority, to a vector they share; the strict line-start
 * rules then thin that vector out, and finalizeMatch turns one candidate into a result for the
 * line. Fixed tables cover the single steps. Seeded random lines check rules that must hold for
 * any bytes: spans stay inside the line, and a search limited to the starts that matter finds the
 * same markers there as a full one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "analysis/lists/batch_two_pass.h"
#include "analysis/lists/bullet_tokens.h"
#include "analysis/lists/candidate_collection.h"
#include "analysis/lists/counter_tables.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/line_start_filters.h"
#include "analysis/lists/list_fonts.h"
#include "analysis/lists/list_numbering.h"
#include "analysis/lists/multibyte_tokens.h"

namespace morvent::utils::marker_collection {
namespace {

// Start and end are byte offsets, end exclusive, so one CJK character spans three.
struct Expected {
  LevelNumFmt format;
  std::uint64_t start;
  std::uint64_t end;
  const char* text;
};

// Order matters: candidate i is compared with expectation i. The ASSERT on the size stops a
// mismatch before the loop could index past the shorter vector, but it only leaves this helper,
// and the caller goes on to its next case.
void expectCandidates(const std::vector<Candidate>& found, const std::vector<Expected>& expected,
                      const std::string& line) {
  ASSERT_EQ(found.size(), expected.size()) << line;
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].format, expected[i].format) << line << " #" << i;
    EXPECT_EQ(found[i].start, expected[i].start) << line << " #" << i;
    EXPECT_EQ(found[i].end, expected[i].end) << line << " #" << i;
    EXPECT_EQ(found[i].text, expected[i].text) << line << " #" << i;
  }
}

std::vector<Candidate> multibyte(const std::string& line, const NumberingOptions* options = nullptr) {
  std::vector<Candidate> found;
  collectMultibyteTokens(line, found, options);
  return found;
}

TEST(MultibyteTokens, FamiliesAndSpans) {
  using F = LevelNumFmt;
  struct Case {
    std::string line;
    std::vector<Expected> expected;
  };
  // A range and its text need not agree. For 12 with a full-width full stop the range runs 0 to 5,
  // two digits plus three bytes, while the text is "12"; for a parenthesised number the range is
  // the digits alone. Roman characters run together until the case changes, Thai letters each
  // stand alone, and an Arabic letter can yield one candidate for each of two formats.
  const std::vector<Case> cases = {
      {"", {}},
      {"\u2460\u9805\u76EE\u2460", {{F::kDecimalEnclosedCircle, 0, 3, "\u2460"},
                                    {F::kDecimalEnclosedCircle, 9, 12, "\u2460"}}},
      {"\u7B2C\u5341\u4E8C\u7AE0", {{F::kChineseCounting, 3, 9, "\u5341\u4E8C"}}},
      {"\u58F9\u62FE", {{F::kIdeographLegalTraditional, 0, 6, "\u58F9\u62FE"}}},
      {"\u2162\u2163", {{F::kUpperRoman, 0, 6, "\u2162\u2163"}}},
      {"\u2162\u2173", {{F::kUpperRoman, 0, 3, "\u2162"}, {F::kLowerRoman, 3, 6, "\u2173"}}},
      {"\uFF11\uFF12\uFF0E", {{F::kDecimalFullWidth, 0, 6, "\uFF11\uFF12"}}},
      {"12\uFF0E", {{F::kDecimalEnclosedFullstop, 0, 5, "12"}}},
      {"\uFF081\uFF09", {{F::kDecimalEnclosedParen, 3, 4, "1"}}},
      {"\uFF08\u4E00\uFF09", {{F::kChineseCounting, 3, 6, "\u4E00"}}},
      {"(3\uFF09", {{F::kDecimalEnclosedParen, 1, 2, "3"}}},
      {"\uFF083", {}},
      {"\u4E00\u3001\u4E8C", {{F::kChineseCounting, 0, 3, "\u4E00"}, {F::kChineseCounting, 6, 9, "\u4E8C"}}},
      {"\u0628", {{F::kArabicAbjad, 0, 2, "\u0628"}, {F::kArabicAlpha, 0, 2, "\u0628"}}},
      {"x\u0661", {{F::kArabicAlpha, 1, 3, "\u0661"}}},
      {"\u0E01\u0E02", {{F::kThaiLetters, 0, 3, "\u0E01"}, {F::kThaiLetters, 3, 6, "\u0E02"}}},
      {"\uAC01", {}},
      {"\uAC00\u3131", {{F::kGanada, 0, 3, "\uAC00"}, {F::kChosung, 3, 6, "\u3131"}}},
      {"\u05DA\u0451\u0401", {}},
      {"see (3) and 12.", {{F::kDecimalEnclosedParen, 5, 6, "3"}}},
      {"see (3) and 12\uFF0E", {{F::kDecimalEnclosedParen, 5, 6, "3"}, {F::kDecimalEnclosedFullstop, 12, 17, "12"}}},
  };
  for (const Case& c : cases) expectCandidates(multibyte(c.line), c.expected, c.line);
}

// An all-ASCII line skips the counter families, and single bytes are never looked up: every
// character of theirs is a multibyte one.
TEST(MultibyteTokens, CounterTablesHoldNoAsciiCharacter) {
  const std::vector<std::pair<const char*, const CharTable*>> tables = {
      {"circled", &circledNumbers()},       {"parenthesised", &parenthesisedIdeographs()},
      {"digits", &chineseDigits()},         {"units", &chineseUnits()},
      {"financial", &financialNumerals()},  {"arabic", &arabicAlphaOrder()},
      {"ganada", &ganadaSyllables()},       {"chosung", &chosungJamo()},
      {"hebrew", &hebrewLetters()},         {"russian lower", &russianLower()},
      {"russian upper", &russianUpper()},
  };
  for (const auto& [name, table] : tables) {
    ASSERT_FALSE(table->empty()) << name;
    for (const std::string_view entry : *table) {
      EXPECT_GT(entry.size(), 1u) << name << ": " << entry;
      EXPECT_TRUE(std::any_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
          << name << ": " << entry;
    }
  }
}

TEST(BulletTokens, StandingAloneAndBracketed) {
  const NumberingOptions defaults = MakeListNumberingOptions();
  // Each variant changes one field: `loose` accepts a bullet away from the line start,
  // `no_brackets` refuses the bracketed form, and `no_arrow` takes plain options with the black
  // square as its only listed bullet.
  NumberingOptions loose = defaults;
  loose.bulletLineStartOnly = false;
  NumberingOptions no_brackets = defaults;
  no_brackets.allowBracketedBullets = false;
  NumberingOptions no_arrow;
  no_arrow.bullets = "\u25A0";
  struct Case {
    const char* line;
    const NumberingOptions* options;
    std::vector<Expected> expected;
  };
  using F = LevelNumFmt;
  // Null options find a free-standing bullet anywhere in the line, the list defaults only at a
  // line start. That includes the start after a line break: there the bullet is at bytes 4 to 7
  // and is listed twice. A bullet joined to a word does not count. U+FFED passes though only
  // U+25A0 is listed, because the half-width square is taken for the full one.
  const std::vector<Case> cases = {
      {"\u2022 x", nullptr, {{F::kBullet, 0, 3, "\u2022"}}},
      {"a \u2022 b", nullptr, {{F::kBullet, 2, 5, "\u2022"}}},
      {"a \u2022 b", &defaults, {}},
      {"a\n  \u2022 b", &defaults, {{F::kBullet, 4, 7, "\u2022"}, {F::kBullet, 4, 7, "\u2022"}}},
      {"\u2022x", nullptr, {}},
      {"\u2022", nullptr, {{F::kBullet, 0, 3, "\u2022"}}},
      {"(\u2022) x", nullptr, {{F::kBullet, 0, 5, "(\u2022)"}}},
      {"x (\u2022) y", nullptr, {}},
      {"(\u2022) x", &no_brackets, {}},
      {"\uFFEB x", &defaults, {{F::kBullet, 0, 3, "\uFFEB"}}},
      {"\uFFEB x", nullptr, {}},
      {"\uFFEB x", &no_arrow, {}},
      {"\uFFED x", &no_arrow, {{F::kBullet, 0, 3, "\uFFED"}}},
      {"- 5", nullptr, {{F::kBullet, 0, 1, "-"}}},
      {"5 - 5", &loose, {{F::kBullet, 2, 3, "-"}}},
  };
  for (const Case& c : cases) {
    std::vector<Candidate> found;
    collectBulletTokens(c.line, found, c.options);
    expectCandidates(found, c.expected, c.line);
  }
  std::vector<Candidate> found;
  collectBulletTokens("(\u2022) x", found, nullptr);
  ASSERT_EQ(found.size(), 1u);
  // expectCandidates does not compare priorities, so the one of a bracketed bullet is pinned here.
  EXPECT_EQ(found[0].priority, 76);
}

TEST(CandidateCollection, FiltersAndCollectors) {
  struct Case {
    const char* line;
    bool with_defaults;
    LevelNumFmt format;
    const char* text;
    bool present;
  };
  // A number opening a line can be a quantity: "3 cups" gives no decimal even with the defaults,
  // and "12 apples" gives one only with them. Brackets must close, and the blank before the
  // closing one stays in the text, as in "12 ".
  const Case cases[] = {
      {"1. Apples", true, LevelNumFmt::kDecimal, "1", true},
      {"1. Apples", true, LevelNumFmt::kDecimalEnclosedFullstop, "1.", true},
      {"3 cups flour", true, LevelNumFmt::kDecimal, "3", false},
      {"3 1/2 cups", false, LevelNumFmt::kDecimal, "3", false},
      {"12 apples", false, LevelNumFmt::kDecimal, "12", false},
      {"12 apples", true, LevelNumFmt::kDecimal, "12", true},
      {"25\u2103", false, LevelNumFmt::kDecimal, "25", false},
      {"[ 12 ] Title", false, LevelNumFmt::kDecimalEnclosedParen, "12 ", true},
      {"[12 Title", false, LevelNumFmt::kDecimalEnclosedParen, "12", false},
      {"Second, we", false, LevelNumFmt::kChicago, "Second", true},
      {"SECOND", false, LevelNumFmt::kOrdinalText, "SECOND", false},
      {"XLVII here", true, LevelNumFmt::kUpperRoman, "XLVII", true},
      {"CCC here", true, LevelNumFmt::kUpperRoman, "CCC", false},
      {"\u0966\u0967\u0966\u0967.", true, LevelNumFmt::kHindiNumbers, "\u0966\u0967\u0966\u0967", false},
  };
  for (const Case& c : cases) {
    const NumberingOptions defaults = MakeListNumberingOptions();
    std::vector<Candidate> found;
    collectAllCandidatesRaw(c.line, c.with_defaults ? &defaults : nullptr, found);
    bool present = false;
    for (const Candidate& candidate : found) {
      present = present || (candidate.format == c.format && candidate.text == c.text);
    }
    EXPECT_EQ(present, c.present) << c.line << " " << c.text;
  }
  NumberingOptions none = MakeListNumberingOptions();
  // With the enabled formats reset nothing is added, and the candidate already in the vector
  // survives, since the collection appends and does not clear.
  none.enabledFormats.reset();
  std::vector<Candidate> kept = {Candidate{}};
  collectAllCandidatesRaw("1. a", &none, kept);
  EXPECT_EQ(kept.size(), 1u);
}

TEST(ListNumberingPerLine, SortFollowerAndSymbolHeadedTokens) {
  NumberingOptions options = MakeListNumberingOptions();
  options.batchMode = false;
  const MatchResult roman = detectListNumberingPerLine("ii. text", &options);
  EXPECT_EQ(roman.format, LevelNumFmt::kLowerRoman);
  EXPECT_EQ(roman.value, 2);
  // The numeral "ii" needs a separator after it, here a full stop, while the single letter in the
  // next check matches with just a blank.
  EXPECT_FALSE(detectListNumberingPerLine("ii text", &options).matched);
  EXPECT_EQ(detectListNumberingPerLine("a word", &options).format, LevelNumFmt::kLowerLetter);
  EXPECT_EQ(detectListNumberingPerLine("12) x", &options).format, LevelNumFmt::kDecimalEnclosedParen);
  EXPECT_FALSE(detectListNumberingPerLine("", &options).matched);

  struct Case {
    const char* line;
    const char* token;
  };
  // Only a symbol that comes first after blanks and tabs counts. A dash joined to a number gives
  // no token, and a leading digit or letter rules the line out even when a free-standing dash
  // follows.
  const Case cases[] = {{"  - word", "-"},   {"1. word", ""}, {"x - word", ""},
                        {"", ""},            {"\u2022 item", "\u2022"},
                        {"-5 degrees", ""},  {"(\u2022) item", "(\u2022)"},
                        {" \t- word", "-"}, {"\t 7 - word", ""}};
  for (const Case& c : cases) EXPECT_EQ(DetectSymbolHeadedListMarkerToken(c.line), c.token) << c.line;
}

TEST(ListFonts, NamesBulletsAndClasses) {
  // Only the text through the first plus sign is dropped as a prefix; later plus signs, hyphens
  // and blanks are merely removed, which is why the B stays in "bwingdings3".
  EXPECT_EQ(NormalizeFontNameForList("ABCDEF+Wingdings-Regular"), "wingdingsregular");
  EXPECT_EQ(NormalizeFontNameForList("A+B+Wingdings 3"), "bwingdings3");
  EXPECT_TRUE(IsSymbolFontForList("Segoe UI Symbol"));
  EXPECT_TRUE(IsSymbolFontForList("ZapfDingbats"));
  EXPECT_FALSE(IsSymbolFontForList("Symbol-Bold"));
  // A private-use code means a bullet only together with its font: U+F06C is a circle in Wingdings
  // but stays as it is in Arial, and U+F070 has no replacement even in Wingdings.
  EXPECT_EQ(NormalizeListBulletCodepoint(0xF06C, "Wingdings"), 0x25CFu);
  EXPECT_EQ(NormalizeListBulletCodepoint(0xF06C, "Arial"), 0xF06Cu);
  EXPECT_EQ(NormalizeListBulletCodepoint(0xF070, "Wingdings"), 0xF070u);
  // Not an exact inverse of the decoding above: U+26AB encodes to U+F06C, which decodes to U+25CF.
  EXPECT_EQ(EncodeWingdingsListBulletCodepoint(0x26AB), 0xF06Cu);
  EXPECT_EQ(EncodeWingdingsListBulletCodepoint(0x2022), 0x2022u);
  // The bytes EF 81 AC are U+F06C in UTF-8; the cut-off lead byte E2 at the end must come through
  // unchanged.
  EXPECT_EQ(NormalizeListBulletText("\xEF\x81\xAC x\xE2", "Wingdings"), "\u25CF x\xE2");
  const NumberingOptions defaults = MakeListNumberingOptions();
  EXPECT_TRUE(IsSafeSingleLineUnorderedBullet(0x2022, "", &defaults));
  EXPECT_TRUE(IsSafeSingleLineUnorderedBullet(0xFFEB, "", &defaults));
  EXPECT_TRUE(IsSafeSingleLineUnorderedBullet(0xF06E, "Wingdings", &defaults));
  EXPECT_FALSE(IsSafeSingleLineUnorderedBullet(0x41, "", &defaults));
  EXPECT_FALSE(IsSafeSingleLineUnorderedBullet(0x2022, "", nullptr));
  EXPECT_TRUE(IsPairedDelimiterCodepoint(0x300C));
  EXPECT_TRUE(IsPairedDelimiterCodepoint(0xFF62));
  EXPECT_FALSE(IsPairedDelimiterCodepoint(0x3C));
  EXPECT_TRUE(IsTextualScriptCodepoint(0x3042));
  EXPECT_TRUE(IsTextualScriptCodepoint(0xAC00));
  EXPECT_FALSE(IsTextualScriptCodepoint(0x3000));
}

// Hostile input: every collector, finaliser and batch pass must stay inside the line (the sanitizer build
// reports any read past it) and keep candidate spans inside it; no candidate starts on a leading blank,
// and a detection that looks no further than the line's head finds what the full one finds there.
TEST(MarkerDetection, HostileLinesStayInsideTheirText) {
  // The pieces include lone lead and continuation bytes, so joined lines are often not valid
  // UTF-8, and a 20-digit number that does not fit in 64 bits.
  const std::vector<std::string> pieces = {
      "\xE2", "\xEF\xBC", "\xE3\x80", "\xD9", "\xE0\xA5", "\xFF", "\x80", "1", "9", ".", "\uFF0E",
      "(", ")", "\uFF08", "\uFF09", "[", "\u3010", "\u4E8C", "\u5341", "\u2160", "\u2022", "-",
      " ", "\u3000", "\n", "a", "X", "\u0628", "\u0E01", "\u05D0", "\u0430", "2023", "\u5E74",
      "99999999999999999999", "\u2460", "\uAC00", "~", "\u2014", "0x", "#", "\t"};
  std::mt19937 random(40);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 24);
  NumberingOptions options = MakeListNumberingOptions();
  options.allFormatsEnabled = true;
  options.allowHex = true;
  NumberingOptions marker_mode = options;
  marker_mode.useSeparators = true;
  std::vector<std::string> block;  // every 12 lines also go through batch detection
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (int i = length(random); i > 0; --i) line += pieces[pick(random)];
    const std::array<const NumberingOptions*, 3> variants = {nullptr, &options, &marker_mode};
    for (const NumberingOptions* o : variants) {
      std::vector<Candidate> found;
      collectAllCandidatesRaw(line, o, found);
      // For a line of blanks find_first_not_of returns npos, which min turns into the line's
      // length; the head is then the end of the line.
      const std::size_t head = std::min(line.find_first_not_of(" \t"), line.size());
      for (const Candidate& c : found) {
        ASSERT_LE(c.start, c.end) << line;
        ASSERT_LE(c.end, line.size()) << line;
        // The symbol-headed token detector skips lines opening with a digit or letter on this.
        ASSERT_GE(c.start, head) << line;
        const MatchResult m = finalizeMatch(line, c, o);
        ASSERT_LE(m.bodyStart, static_cast<std::int32_t>(line.size())) << line;
      }
      // Looking no further than the head finds the same marker at the head, and none past it.
      const MatchResult full = detectListNumberingPerLine(line, o);
      // The third argument is the last start a candidate may have. Markers further right are cut
      // off, so the two results may differ there, but they must agree on whether a marker sits at
      // the head.
      const MatchResult near = detectListNumberingPerLine(line, o, head);
      const auto at_head = [&](const MatchResult& r) {
        return r.matched && r.markerStart == static_cast<std::int32_t>(head);
      };
      ASSERT_EQ(at_head(full), at_head(near)) << line;
      ASSERT_TRUE(!near.matched || near.markerStart <= static_cast<std::int32_t>(head)) << line;
      if (at_head(full)) {
        EXPECT_EQ(full.token, near.token) << line;
        EXPECT_EQ(full.format, near.format) << line;
        EXPECT_EQ(full.levelText, near.levelText) << line;
        EXPECT_EQ(full.bodyStart, near.bodyStart) << line;
      }
    }
    DetectSymbolHeadedListMarkerToken(line);
    block.push_back(line);
    if (block.size() == 12) {
      // One result per line is expected, even for empty ones. 3000 rounds make exactly 250 blocks
      // of 12, so no line is left unbatched.
      for (const NumberingOptions* o : {&options, &marker_mode}) ASSERT_EQ(detectBatchTwoPass(block, o).size(), 12u);
      block.clear();
    }
  }
}

// A megabyte line skips the expression pass; a line at its limit runs it in full.
TEST(MarkerDetection, LongLines) {
  const NumberingOptions options = MakeListNumberingOptions();
  // Long runs of digits, blanks, letters and open brackets are inputs on which an expression can
  // backtrack heavily. The last two lines are exactly 4096 bytes.
  const std::string lines[] = {std::string(1 << 20, '7'), std::string(1 << 20, ' ') + "- x",
                               std::string(1 << 20, 'a'), std::string(4096, '7'),
                               std::string(4095, '(') + ")"};
  for (const std::string& line : lines) {
    std::vector<Candidate> found;
    collectAllCandidatesRaw(line, &options, found);
    for (const Candidate& c : found) EXPECT_LE(c.end, line.size());
  }
  // This line has 4098 bytes and yields nothing, so `found` can be reused without clearing. The
  // next is 1 + 4094 + 1 = 4096 bytes and is still searched.
  std::vector<Candidate> found;
  collectAllCandidatesRaw(std::string(4096, '7') + " x", &options, found);
  EXPECT_TRUE(found.empty());
  collectAllCandidatesRaw("7" + std::string(4094, ' ') + ")", &options, found);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().format, LevelNumFmt::kDecimal);
  EXPECT_EQ(DetectSymbolHeadedListMarkerToken(std::string(1 << 20, ' ') + "- x"), "-");
}

TEST(MarkerDetection, LastStrictMarkerStart) {
  constexpr std::size_t npos = std::string_view::npos;
  // Blanks and opening brackets, ASCII or full-width, are skipped and the offset of the next byte
  // is the result: "  ( [a] x" passes two blanks, a bracket, a blank and a bracket to reach 5.
  // With nothing behind them the result is npos, and a stray byte such as E2 counts as something.
  const std::pair<std::string, std::size_t> cases[] = {
      {"a. text", 0},        {"   1) text", 3},      {"  ( [a] x", 5},   {"\uFF08\u3010iv", 6},
      {"", npos},            {" \t ( [", npos},      {"x ( 1", 0},       {"(\xE2", 1},
  };
  for (const auto& [line, last] : cases) EXPECT_EQ(lastStrictMarkerStart(line), last) << line;
}

// Collecting only the candidates that start where the strict position rule lets them leaves the
// strict rules with the same survivors, in the same order.
TEST(MarkerDetection, CollectionUpToTheStrictStartKeepsTheSurvivors) {
  const std::vector<std::string> pieces = {
      "1", "12", ".", ")", "(", "[", "\uFF08", "\u3010", " ", "\t", "a", "b", "i", "iv", "X", "one ",
      "Second", "\u2022", "-", "*", "\u4E8C", "\u5341", "\u2160", "\u2170", "\u2460", "\uFF11", "\uFF0E",
      "\u3220", "\u0661", "\u0628", "\u0967", "\u0E51", "\u0E01", "\uAC00", "\u3131", "\u05D0", "\u0430",
      "\u0416", "\xE2", "th", "text "};
  std::mt19937 random(41);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  const NumberingOptions defaults = MakeListNumberingOptions();
  NumberingOptions all = defaults;
  all.allFormatsEnabled = true;
  all.allowHex = true;
  // Collects up to `last_start`, applies the strict rules to the same vector, and writes the
  // survivors into one string. Comparing strings checks their order and all the listed fields at
  // once and prints both sides on failure.
  const auto survivors = [](const std::string& line, const NumberingOptions& options, std::size_t last_start) {
    std::vector<Candidate> found;
    collectAllCandidatesRaw(line, &options, found, last_start);
    applyStrictLineStartRules(line, found, options);
    std::string listed;
    for (const Candidate& c : found) {
      listed += std::to_string(static_cast<int>(c.format)) + ":" + std::to_string(c.start) + "-" +
                std::to_string(c.end) + ":" + std::to_string(c.priority) + ":" + c.text + ":" +
                std::to_string(c.value) + (c.suffixed ? "s" : "") + " ";
    }
    return listed;
  };
  // A marker of every family opening a line, then random lines.
  std::vector<std::string> lines = {
      "12\uFF0E text", "\u2460 x",      "\uFF11\uFF12. x", "\u2160. x",      "(\u4E8C) x",    "\uFF08\u4E8C\uFF09 x",
      "\u4E8C\u3001x",  "\u0661. x",     "\u0628. x",        "\u0967. x",      "\u0E51. x",     "\u0E01. x",
      "\uAC00. x",      "\u3131. x",     "\u05D0. x",        "\u0430) x",      "\u0416. x",     "\u3220 x",
      "(1) x",          "\u2022 x",      "  [iv] x",         "one. x",         "Second) x",     "3rd. x"};
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    for (int i = length(random); i > 0; --i) line += pieces[pick(random)];
    lines.push_back(line);
  }
  for (const std::string& line : lines) {
    for (const NumberingOptions* options : std::array<const NumberingOptions*, 2>{&defaults, &all}) {
      // npos sets no limit, so the second call is the full collection. A difference means that
      // lastStrictMarkerStart stopped before a start the strict rules accept, or that cutting
      // candidates changed how the rules treat the rest.
      ASSERT_EQ(survivors(line, *options, lastStrictMarkerStart(line)),
                survivors(line, *options, std::string_view::npos))
          << line;
    }
  }
}

}  // namespace
}  // namespace morvent::utils::marker_collection
