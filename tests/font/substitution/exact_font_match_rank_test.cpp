/*
 * Checks how faces and PDF sources are sorted into structure classes, and how the measured fit
 * between the two becomes a rank. Classes come from flags, PANOSE digits, measured widths, font
 * programs and names, in an order of precedence that the case tables fix. exact_font_match_rank
 * compares a source's declared widths with a face, and rank_precedes orders two such results.
 * Sources are built by hand, except in the ranking tests, which measure installed fonts.
 */
#include "font/substitution/exact_font_match_rank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "font/substitution/substitution_test_support.h"

namespace font::substitution {
namespace {

using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

// Digits left out of the argument are zero, so {2, 11} sets the family kind and serif style and
// nothing else.
FontInfo with_panose(std::array<uint8_t, 10> panose) {
  FontInfo face;
  face.panose = panose;
  return face;
}

TEST(ExactFontMatchRankTest, FaceStructureComesFromFlagsThenPanose) {
  struct Case {
    const char* name;
    FontInfo face;
    StructureClass expected;
  };
  // By PANOSE alone this face would be class 1, so the expected 5 can come only from the flag. The
  // symbol face below works the same way: {2, 2} alone would give 2.
  FontInfo fixed = with_panose({2, 11});
  fixed.fixed_pitch = true;
  FontInfo symbol = with_panose({2, 2});
  symbol.symbol = true;
  // Class 0 means no class, 1 sans serif, 2 serif, 3 script, 4 symbol and 5 fixed pitch. Styles 1
  // and 16 lie just outside the ranges that count and give 0.
  const Case cases[] = {
      {"fixed pitch before everything", fixed, 5},
      {"symbol flag", symbol, 4},
      {"script family kind", with_panose({3, 2}), 3},
      {"serif style 2 to 10", with_panose({2, 6}), 2},
      {"serif style 11 to 15", with_panose({2, 11}), 1},
      {"serif style below 2", with_panose({2, 1}), 0},
      {"serif style 16 and above", with_panose({2, 16}), 0},
      {"other family kind", with_panose({5, 5}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(face_structure_class(c.face), c.expected) << c.name;
}

// A PDF font whose declared widths are `advance` for each of the code points.
FontInfo keyed_source(const std::u32string& text, float advance) {
  FontInfo source;
  // A non-empty identity marks the record as a PDF font. Cases that clear it get the rules for an
  // installed face instead.
  source.source_font_identity = "pdf-font-object:1|name:Foo";
  source.source_font_name = "Foo";
  CharMetrics metrics;
  metrics.advance_72 = advance;
  for (char32_t cp : text) {
    // Assigned, not added, so a code point repeated in the text still counts once.
    source.code_point_counts[cp] = 1.0f;
    source.char_metrics.insert_or_assign(cp, metrics);
  }
  return source;
}

TEST(ExactFontMatchRankTest, SourceStructureFromDescriptorAndMeasuredPitch) {
  struct Case {
    const char* name;
    std::function<FontInfo()> make;
    StructureClass expected;
  };
  // Equal widths prove a fixed pitch only when the letters would normally differ. "aim" at 43.2
  // throughout gives 5, because i is narrow and m is wide; "bdhnu" at the same advance gives 0, as
  // those letters can be equally wide in a proportional font. Digits often share one width, so
  // they prove nothing either.
  const Case cases[] = {
      {"one measurable code point is not monospaced", [] { return keyed_source(U"a", 43.2f); }, 0},
      {"letters of one advance, a narrow and a wide one among them, are", [] { return keyed_source(U"aim", 43.2f); },
       5},
      {"letters of one advance without a narrow one are not", [] { return keyed_source(U"bdhnu", 43.2f); }, 0},
      {"digits of one advance are not", [] { return keyed_source(U"0123456789", 36.0f); }, 0},
      {"blanks are not measured", [] { return keyed_source(U"i \u00A0m", 43.2f); }, 5},
      {"descriptor fixed pitch", [] {
         // One code point is too few to measure, so the class can only come from the descriptor
         // flag set next.
         FontInfo source = keyed_source(U"a", 10.0f);
         source.source_fixed_pitch = true;
         return source;
       }, 5},
      {"CJK code pages skip the measurement", [] {
         FontInfo source = keyed_source(U"ab", 72.0f);
         source.source_serif = true;
         // The case's code-page bits count as CJK. The equal widths are then left out of account,
         // and the serif flag gives 2.
         source.source_codepage_ranges[0] = 0x20000;
         return source;
       }, 2},
      {"descriptor script before serif", [] {
         FontInfo source = keyed_source(U"a", 10.0f);
         source.source_script = true;
         source.source_serif = true;
         return source;
       }, 3},
      {"nonsymbolic alone reads as sans serif", [] {
         FontInfo source = keyed_source(U"a", 10.0f);
         // Without this flag the same record is class 0, as the first case shows.
         source.source_nonsymbolic = true;
         return source;
       }, 1},
      {"a keyed source is never symbol", [] {
         FontInfo source = keyed_source(U"a", 10.0f);
         source.symbol = true;
         return source;
       }, 0},
      {"an unkeyed record classes like a face", [] {
         // Identity cleared, so the symbol flag is read and gives 4. The case above sets the same
         // flag on a keyed record and gets 0.
         FontInfo source = keyed_source(U"ab", 10.0f);
         source.source_font_identity.clear();
         source.symbol = true;
         return source;
       }, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(source_structure_class(c.make()), c.expected) << c.name;
}

// A PDF font named `name` whose flags say it is a text font and nothing of its class.
FontInfo undeclared_source(const std::string& name, StructureClass program_class) {
  // The letters a and b share one advance but include no narrow letter, so the pitch measurement
  // stays silent and the class is left to the other evidence.
  FontInfo source = keyed_source(U"ab", 10.0f);
  // Replaces only the font name; the identity still ends in "name:Foo". The cases that class by
  // name therefore read this field.
  source.source_font_name = name;
  source.source_nonsymbolic = true;
  source.source_program_class = program_class;
  return source;
}

TEST(ExactFontMatchRankTest, SourceStructureDeclaredThenKnownNameProgramAndNameWords) {
  struct Case {
    const char* name;
    FontInfo source;
    StructureClass expected;
  };
  FontInfo serif_flag = undeclared_source("Foo", kSansSerif);
  serif_flag.source_serif = true;
  FontInfo serif_panose = undeclared_source("Foo", kMonospaced);
  serif_panose.source_panose = {2, 2, 6, 3};
  FontInfo cjk_program = undeclared_source("Foo", kMonospaced);
  cjk_program.source_codepage_ranges[0] = 0x20000;
  // Each source carries evidence that disagrees, so the expected class shows which wins. Declared
  // serif facts beat the program, a known family beats outlines (CMSS10 with serif outlines is
  // sans serif), and outlines beat words in the name (FooSerif with sans serif outlines is sans
  // serif). With nothing to go on, the nonsymbolic flag gives sans serif.
  const Case cases[] = {
      {"the serif flag wins over the outlines", serif_flag, kSerif},
      {"a serif PANOSE wins over the program's fixed pitch", serif_panose, kSerif},
      {"a program that says it is fixed pitch", undeclared_source("Foo", kMonospaced), kMonospaced},
      {"a CJK program's fixed pitch says nothing", cjk_program, kSansSerif},
      {"serif outlines of a text font", undeclared_source("Foo", kSerif), kSerif},
      {"a known family before the outlines", undeclared_source("CMSS10", kSerif), kSansSerif},
      {"a known family without a program", undeclared_source("URWPalladioL-Roma", kUnclassified), kSerif},
      {"the outlines before the name's words", undeclared_source("FooSerif", kSansSerif), kSansSerif},
      {"the name's words without a program", undeclared_source("LMMono10-Regular", kUnclassified), kMonospaced},
      {"a text font nothing classes is sans serif", undeclared_source("Foo", kUnclassified), kSansSerif},
  };
  for (const Case& c : cases) EXPECT_EQ(source_structure_class(c.source), c.expected) << c.name;
}

TEST(ExactFontMatchRankTest, SoftHyphenUsesTheHyphenMinusAdvance) {
  FontInfo source = keyed_source(U"-", 24.0f);
  // The source declares only "-", and the soft hyphen takes its 24 instead of reporting no width.
  EXPECT_FLOAT_EQ(pdf_source_nominal_advance_72(0xAD, source), 24.0f);
  source.sampled_advances[0x78] = 30.0f;
  EXPECT_FLOAT_EQ(pdf_source_nominal_advance_72(0x78, source), 30.0f) << "sampled when none is declared";
  // Neither declared nor sampled, so the answer is 0.
  EXPECT_FLOAT_EQ(pdf_source_nominal_advance_72(0x79, source), 0.0f);
}

TEST(ExactFontMatchRankTest, MeasuredFitAndScriptCodePages) {
  const FontInfo sans = testing::face_record(testing::kLiberationSans);
  const FontInfo serif = testing::face_record(testing::kLiberationSerif);
  // Widths are taken from the sans face, which makes it the exact match and the serif face the
  // worse one.
  FontInfo source = testing::pdf_font("Foo", U"Handgloves", sans);

  const ExactFontMatchRank same = exact_font_match_rank(sans, source);
  EXPECT_NEAR(same.advance_fit_error, 0.0, 1e-9) << "the declared widths are the face's own";
  EXPECT_NEAR(same.advance_scale_log, 0.0, 1e-6);
  EXPECT_NEAR(same.line_height_difference, 0.0, 1e-6);
  EXPECT_EQ(same.identity, "liberationsans|Liberation Sans|LiberationSans|0");
  const ExactFontMatchRank other = exact_font_match_rank(serif, source);
  EXPECT_GT(other.advance_fit_error, same.advance_fit_error);
  EXPECT_TRUE(rank_precedes(same, other));
  // The order is strict: a rank does not precede itself.
  EXPECT_FALSE(rank_precedes(same, same)) << "an equal rank never replaces the face kept";

  // Both ways to the face's widths are closed, the file and the stored metrics. The errors become
  // infinite instead of zero, so a face that cannot be measured loses to one that can.
  FontInfo unmeasurable = sans;
  unmeasurable.path = "/nonexistent/LiberationSans.ttf";
  unmeasurable.char_metrics.clear();
  const ExactFontMatchRank blind = exact_font_match_rank(unmeasurable, source);
  EXPECT_TRUE(std::isinf(blind.advance_fit_error) && std::isinf(blind.line_height_difference));
  EXPECT_TRUE(rank_precedes(same, blind));

  EXPECT_FALSE(same.script_code_page_missing) << "a Latin source never misses a script code page";
  // Only the source's language changes; the same Latin face now counts as missing the script's
  // code page.
  source.language = FontLanguage::kJapanese;
  EXPECT_TRUE(exact_font_match_rank(sans, source).script_code_page_missing);

  ExactFontMatchRank tied = same;
  tied.identity = "zzz";
  EXPECT_TRUE(rank_precedes(same, tied)) << "ties are ordered by identity";
  // Copied from tied, so the two differ only in the NaN and the identity. If NaN counted as equal,
  // "aaa" would win over "zzz" by identity; false in both directions shows that the comparison
  // stops at the NaN.
  ExactFontMatchRank unordered = tied;
  unordered.advance_scale_log = NAN;
  unordered.identity = "aaa";
  EXPECT_FALSE(rank_precedes(unordered, tied)) << "a NaN criterion is unordered: never better";
  EXPECT_FALSE(rank_precedes(tied, unordered));
}

// Every face of a CJK collection claims the code pages of every CJK language: its own language
// decides which one serves Japanese text.
TEST(ExactFontMatchRankTest, CjkTextPrefersAFaceOfItsOwnLanguage) {
  // Two faces of one collection file, told apart by index. The language is set by hand because it
  // is the property under test.
  FontInfo japanese = testing::face_record(testing::kNotoSansCjk, 0);
  japanese.language = FontLanguage::kJapanese;
  FontInfo korean = testing::face_record(testing::kNotoSansCjk, 1);
  korean.language = FontLanguage::kKorean;
  FontInfo source = testing::pdf_font("Foo", U"\u3042\u4E2D", japanese);
  source.language = FontLanguage::kJapanese;
  const ExactFontMatchRank for_japanese = exact_font_match_rank(japanese, source);
  const ExactFontMatchRank for_korean = exact_font_match_rank(korean, source);
  EXPECT_FALSE(for_japanese.script_code_page_missing);
  EXPECT_TRUE(for_korean.script_code_page_missing);
  EXPECT_TRUE(rank_precedes(for_japanese, for_korean));
}

}  // namespace
}  // namespace font::substitution
