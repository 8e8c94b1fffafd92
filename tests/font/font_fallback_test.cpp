/*
 * Tests the platform-independent part of the fallback, with FakeFallback in place of real fonts.
 * Resolve asks the fake for a base font, its coverage, candidates and a last resort, and the tests
 * set these up as plain numbered records. The expected path is: keep the base if it covers the
 * examined code points, otherwise take the best covering candidate, then the last resort, then the
 * base again. Scoring, language tags and file reading are checked directly through static
 * functions.
 */
#include "font/font_fallback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "fixtures/font_fixtures.h"

namespace fontfallback::detail {
namespace {

// A platform whose fonts are numbered; records what the resolution asked for.
struct FakeFont {
  std::string family;
  std::set<uint32_t> covers;
  TraitProfile traits;
};

class FakeFallback : public FontFallbackBase {
 public:
  // The position in this vector is the font's identity. cascade and last_resort hold such
  // positions, so they must stay within its bounds: lookups do not check them.
  std::vector<FakeFont> fonts;  // 0 is the base font
  std::vector<int> cascade;
  int last_resort = -1;
  bool candidates_requested = false;
  std::vector<Language> requested_languages;

  FontHandle GetBaseFont(const FontQuery&) override { return handle(0); }
  bool CheckCodepointCoverage(const FontHandle& font, uint32_t code_point) override {
    return fonts[index(font)].covers.count(code_point) != 0;
  }
  std::vector<FontHandle> GetFallbackCandidates(const FontHandle&,
                                                const std::vector<Language>& languages) override {
    candidates_requested = true;
    requested_languages = languages;
    std::vector<FontHandle> out;
    for (int i : cascade) out.push_back(handle(i));
    return out;
  }
  FontHandle GetLastResortFont(const FontHandle&, uint32_t) override {
    // A negative number yields a null handle, which tells the resolution that there is no last
    // resort.
    return last_resort < 0 ? nullptr : handle(last_resort);
  }
  TraitProfile ExtractTraitProfile(const FontHandle& font) override { return fonts[index(font)].traits; }
  FontResult ExtractResult(const FontHandle& font, bool) override {
    FontResult result;
    // Just the family is filled in, enough to tell the fonts apart. Leaving it empty makes the
    // result unusable, which AnyCoveringCandidateBeatsTheLastResort relies on.
    result.family = fonts[index(font)].family;
    return result;
  }

 private:
  // A new handle is made on each call, so two handles for the same font are different pointers;
  // just the number inside identifies the font.
  static FontHandle handle(int i) { return std::make_shared<int>(i); }
  static int index(const FontHandle& font) { return *static_cast<int*>(font.get()); }
};

FontQuery query_for(std::vector<uint32_t> code_points) {
  FontQuery query;
  query.codepoints = std::move(code_points);
  return query;
}

TEST(FontFallbackResolveTest, BaseCoveringEverythingIsKeptWithoutCandidates) {
  FakeFallback fallback;
  fallback.fonts = {{"Base", {'A', 'B'}, {}}, {"Other", {'A', 'B'}, {}}};
  fallback.cascade = {1};
  EXPECT_EQ(fallback.Resolve(query_for({'A', 'B', 'A'}))->family, "Base");
  // Code point 0 is not in the base's coverage, yet the base is kept: zeros do not count as
  // characters to be drawn.
  EXPECT_EQ(fallback.Resolve(query_for({0, 0}))->family, "Base");
  EXPECT_EQ(fallback.Resolve(query_for({}))->family, "Base");
  EXPECT_FALSE(fallback.candidates_requested);
}

TEST(FontFallbackResolveTest, ExaminedCodePoints) {
  FontQuery query = query_for({0x4E00, 0x4E00, 0x41, 0x3042, 0xAC00});
  query.max_codepoints = 3;
  // Repeats are dropped before the limit applies: 0x4E00 counts once, so the three places go to
  // 0x4E00, 0x41 and 0x3042, in query order, and 0xAC00 is cut.
  EXPECT_EQ(examined_code_points(query), (std::vector<uint32_t>{0x4E00, 0x41, 0x3042}));
  // A limit of 0 still lets one code point through.
  query.max_codepoints = 0;
  EXPECT_EQ(examined_code_points(query), (std::vector<uint32_t>{0x4E00}));
  FontQuery primary;
  primary.primary_codepoint = 0xE01;
  EXPECT_EQ(examined_code_points(primary), (std::vector<uint32_t>{0xE01}));
  FontQuery languages;
  // Each known language adds two sample characters in list order, while the value 0 matches no
  // language and adds nothing.
  languages.languages = {Language::kThai, static_cast<Language>(0), Language::kKorean};
  EXPECT_EQ(examined_code_points(languages),
            (std::vector<uint32_t>{0x0E01, 0x0E02, 0xAC00, 0xB098}));
}

TEST(FontFallbackResolveTest, MostCoverageThenSimilarityThenCascadeOrder) {
  TraitProfile sans;
  sans.generic_class = 2;
  TraitProfile serif;
  serif.generic_class = 1;
  struct Case {
    const char* name;
    std::vector<FakeFont> fonts;
    std::vector<int> cascade;
    const char* expected;
  };
  // The query is 'A', 0x4E00 and 0x3042, and the base has just 'A'. In the first row Wide covers
  // two of the three and Like one, so Wide wins although its class scores lower. In the second
  // both cover one, and the sans class scores 11 against 6 for serif.
  const Case cases[] = {
      {"more coverage wins over likeness",
       {{"Base", {'A'}, sans}, {"Like", {0x4E00}, sans}, {"Wide", {0x4E00, 0x3042}, serif}},
       {1, 2},
       "Wide"},
      {"equal coverage: more alike wins",
       {{"Base", {'A'}, sans}, {"Serif", {0x4E00}, serif}, {"Sans", {0x4E00}, sans}},
       {1, 2},
       "Sans"},
      {"equal coverage and score: earlier wins",
       {{"Base", {'A'}, sans}, {"First", {0x4E00}, sans}, {"Second", {0x4E00}, sans}},
       {1, 2},
       "First"},
      {"candidates covering nothing are skipped",
       {{"Base", {'A'}, sans}, {"None", {}, sans}, {"Some", {0x3042}, serif}},
       {1, 2},
       "Some"},
  };
  for (const Case& c : cases) {
    FakeFallback fallback;
    fallback.fonts = c.fonts;
    fallback.cascade = c.cascade;
    // The last resort is the base itself, so a resolution that passed over the candidates would
    // answer "Base", which no row expects.
    fallback.last_resort = 0;
    EXPECT_EQ(fallback.Resolve(query_for({'A', 0x4E00, 0x3042}))->family, c.expected) << c.name;
  }
}

TEST(FontFallbackResolveTest, AnyCoveringCandidateBeatsTheLastResort) {
  FakeFallback fallback;
  fallback.fonts = {{"Base", {}, {}}, {"Partial", {0x4E00}, {}}, {"LastResort", {0x4E00, 0x4E01}, {}}};
  fallback.cascade = {1};
  fallback.last_resort = 2;
  FontQuery query = query_for({0x4E00, 0x4E01});
  // Partial covers one of two code points, a ratio of 0.5 and below the minimum of 1, while the
  // last resort covers both. The candidate must win all the same.
  query.min_coverage_ratio = 1.0f;
  EXPECT_EQ(fallback.Resolve(query)->family, "Partial");

  fallback.cascade = {};
  EXPECT_EQ(fallback.Resolve(query)->family, "LastResort");
  fallback.last_resort = -1;
  EXPECT_EQ(fallback.Resolve(query)->family, "Base");
  // The chain is now used up: no candidates, no last resort, and a base whose result has no
  // family. This is the case where Resolve returns no value.
  fallback.fonts[0].family = "";
  EXPECT_FALSE(fallback.Resolve(query).has_value());
}

TEST(FontFallbackResolveTest, LanguageOnlyQueryChoosesAFaceForTheLanguage) {
  FakeFallback fallback;
  fallback.fonts = {{"Sans", {'A', 'a'}, {}}, {"Thai", {'A', 0x0E01, 0x0E02}, {}}};
  fallback.cascade = {1};
  FontQuery query;
  query.languages = {Language::kThai};
  // The base has neither Thai sample, 0x0E01 nor 0x0E02, so the candidate with both is taken. For
  // English below, the base covers what is examined and stays.
  EXPECT_EQ(fallback.Resolve(query)->family, "Thai");
  EXPECT_EQ(fallback.requested_languages, query.languages);
  query.languages = {Language::kEnglish};
  EXPECT_EQ(fallback.Resolve(query)->family, "Sans");
}

TEST(FontFallbackScoreTest, SimilarityScore) {
  TraitProfile sans;
  sans.generic_class = 2;
  TraitProfile mono;
  mono.generic_class = 3;
  TraitProfile serif;
  serif.generic_class = 1;
  TraitProfile bold_sans = sans;
  // A weight of 0.4 away from the base costs 1.6 and a slant of 0.2 costs 0.3, which takes the
  // bold_sans row from 11 to 9.1.
  bold_sans.weight = 0.4f;
  bold_sans.slant = 0.2f;
  TraitProfile unknown;
  TraitProfile panosed = sans;
  panosed.panose = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
  TraitProfile other_panose = sans;
  // Against panosed, byte 1 differs by 11 - 2 = 9 and byte 3 by 4 - 3 = 1, so the weighted sum is
  // 45 + 4 = 49 and the PANOSE term is 8 - 12.25 = -4.25.
  other_panose.panose = {2, 2, 6, 3, 0, 2, 2, 2, 2, 4};
  other_panose.avg_char_width = 500.0f;
  const uint8_t* none = nullptr;
  struct Case {
    const char* name;
    TraitProfile base;
    TraitProfile candidate;
    const uint8_t* panose;
    // A hint of 0 drops the width term: the PANOSE row has a candidate 500 wide, yet its score
    // holds no part for width.
    float width;
    float score;
  };
  const Case cases[] = {
      {"same class", sans, sans, none, 0, 11.0f},                      // 6 + 5
      {"serif against sans", sans, serif, none, 0, 6.0f},              // 6
      {"mono against sans", sans, mono, none, 0, -4.0f},               // -6 + 2
      {"class unknown", sans, unknown, none, 0, 6.0f},
      {"weight and slant", sans, bold_sans, none, 0, 9.1f},            // 11 - 1.6 - 0.3
      // Bytes 1 (5 x 9) and 3 (4 x 1) differ; byte 4 is 0 in the candidate: 8 - 0.25 x 49.
      {"panose of the base", panosed, other_panose, none, 0, 11.0f - 4.25f},
      // Width hint 520 against 500: 6 - 0.02 x 20 = 5.6.
      {"width hint", sans, other_panose, none, 520, 16.6f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FontFallbackBase::ScoreSimilarity(c.base, c.candidate, c.panose, c.width), c.score,
                1e-4f)
        << c.name;
  }
  // A given PANOSE replaces the base's own.
  EXPECT_NEAR(FontFallbackBase::ScoreSimilarity(sans, other_panose, other_panose.panose.data(), 0),
              11.0f + 8.0f, 1e-4f);
}

TEST(FontFallbackScoreTest, LanguageTags) {
  EXPECT_STREQ(FontFallbackBase::LanguageToBCP47(Language::kSimplifiedChinese), "zh-Hans");
  EXPECT_STREQ(FontFallbackBase::LanguageToBCP47(Language::kRussian), "ru");
  // Values outside the known languages give a null pointer and not an empty string, so callers
  // must check before using the tag as text.
  EXPECT_EQ(FontFallbackBase::LanguageToBCP47(static_cast<Language>(0)), nullptr);
  EXPECT_EQ(FontFallbackBase::LanguageToBCP47(static_cast<Language>(12)), nullptr);
}

TEST(FontFallbackScoreTest, ReadFontFile) {
  morvent::fixtures::TempFolder folder;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(FontFallbackBase::ReadFontFile(folder.file("missing.ttf"), bytes));
  morvent::fixtures::write_bytes(folder.file("empty.ttf"), {});
  // An empty file is reported as a failure just like a missing one, so success means that there is
  // at least one byte.
  EXPECT_FALSE(FontFallbackBase::ReadFontFile(folder.file("empty.ttf"), bytes));
  morvent::fixtures::write_bytes(folder.file("three.ttf"), {1, 2, 3});
  ASSERT_TRUE(FontFallbackBase::ReadFontFile(folder.file("three.ttf"), bytes));
  // The same vector went through the failed reads before, and must now hold exactly the file's
  // three bytes.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace fontfallback::detail
