/*
 * Covers the handling of a single bullet marker: cutting it out of its line, measuring marker and
 * body, comparing two markers, and deciding whether a glyph is convincing enough to start a list.
 * Lines come from shared helpers whose glyphs are 5 pt wide here, so the expected positions can be
 * counted in characters. The coverage tests replace the contents of the process-wide font
 * catalogue and clear it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/bullet_glyph_coverage.h"
#include "analysis/lists/bullet_removal.h"
#include "font/font_data_base.h"
#include "fixtures/font_fixtures.h"
#include "list_lines.h"

namespace morvent::core {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::ListObject;
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::list_line;
using testing::list_span;
using testing::text_line;

TEST(BulletRemovalTest, MovesTheBulletAndItsBlanksIntoAMarkerLine) {
  TextObject item;
  item.lines.push_back(text_line("\xE2\x80\xA2 Text", 72, 100));
  TextObject marker;
  std::vector<float> gaps;
  RemoveBulletAndWhitespace(item, 0x2022, gaps, marker);
  EXPECT_EQ(item.lines.front().get_text(), "Text");
  ASSERT_EQ(marker.lines.size(), 1u);
  EXPECT_EQ(marker.lines.front().get_text(), "\xE2\x80\xA2");
  // The bullet covers 72 to 77 and the blank 77 to 82. The marker line ends at the bullet, and the
  // blank survives only as the gap of 5.
  EXPECT_FLOAT_EQ(marker.rect.right, 77.0f);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_FLOAT_EQ(gaps.front(), 5.0f);

  TextObject plain;
  plain.lines.push_back(text_line("Text", 72, 100));
  RemoveBulletAndWhitespace(plain, 0x2022, gaps, marker);
  // The gap list is appended to, not replaced. A line without a bullet still adds an entry of 0,
  // which keeps gaps and items aligned by index.
  EXPECT_EQ(gaps.size(), 2u);
  EXPECT_EQ(gaps.back(), 0.0f);
}

TEST(BulletRemovalTest, WingdingsSourceBulletsAreReencoded) {
  TextSpan wingdings = list_span("\xE2\x97\x8F", 72, 100, 10, "Wingdings");
  // The name carries a six-letter subset prefix and a "-Regular" suffix, and Wingdings has to be
  // recognised between them.
  wingdings.source_font_identity = "pdf-font-object:7|name:ABCDEF+Wingdings-Regular";
  Style style;
  std::uint32_t out = 0;
  ASSERT_TRUE(apply_source_charset_bullet(style, wingdings, 0x25CF, out));
  // The Unicode circle becomes a code in the private use area, where symbol fonts keep their
  // glyphs. It shows the right shape only together with the Wingdings family, so code and style
  // are changed together.
  EXPECT_EQ(out, 0xF06Cu);
  EXPECT_EQ(style.font_family, "Wingdings");

  TextSpan arial = wingdings;
  // The copied span still has Wingdings as its display font; only the source identity differs. The
  // refusal shows that the source identity decides, and the style must then stay untouched.
  arial.source_font_identity = "pdf-font-object:8|name:Arial";
  Style untouched;
  EXPECT_FALSE(apply_source_charset_bullet(untouched, arial, 0x25CF, out));
  EXPECT_EQ(untouched.font_family, Style{}.font_family);
}

TEST(BulletGeometryTest, MarkerBodyAndBlank) {
  BulletBodyGeom g;
  ASSERT_TRUE(ExtractBulletBodyGeom(text_line("\xE2\x80\xA2 word", 72, 100), g));
  EXPECT_EQ(g.marker.code_point, 0x2022u);
  EXPECT_TRUE(g.has_body);
  EXPECT_TRUE(g.gap_after_marker);
  EXPECT_FLOAT_EQ(g.body_x, 82.0f);
  // Without a blank the body is still found, but gap_after_marker must go back to false although g
  // was filled by the call before.
  ASSERT_TRUE(ExtractBulletBodyGeom(text_line("\xE2\x80\xA2word", 72, 100), g));
  EXPECT_TRUE(g.has_body);
  EXPECT_FALSE(g.gap_after_marker);
  EXPECT_FALSE(ExtractBulletBodyGeom(text_line("   ", 72, 100), g));
}

TEST(BulletGeometryTest, IdentityByFontKeyBeforeFamily) {
  const auto geometry = [](const std::string& font, const std::string& key) {
    BulletBodyGeom g;
    ExtractBulletBodyGeom(list_line({list_span("\xE2\x96\xAA x", 72, 100, 10, font, key)}), g);
    return g;
  };
  // Equal font keys outweigh different family names, and different keys outweigh equal names. The
  // family decides only in the last case, where both keys are empty.
  EXPECT_TRUE(SameBulletIdentity(geometry("Arial", "k1"), geometry("Symbol", "k1")));
  EXPECT_FALSE(SameBulletIdentity(geometry("Arial", "k1"), geometry("Arial", "k2")));
  EXPECT_FALSE(SameBulletIdentity(geometry("Arial", ""), geometry("Times", "")));
}

TEST(BulletGeometryTest, MultiLineSafety) {
  struct Case {
    std::string marker;
    std::string marker_font;
    std::string body_font;
    bool safe;
  };
  // The entry "*x" stands for an asterisk with no blank behind it. A hyphen counts only when its
  // font differs from the body's, since in the same font it may be a dash. The parenthesis, the
  // CJK numeral and the letter are refused.
  const std::vector<Case> cases = {
      {"*", "Arial", "Arial", true},           {"*x", "Arial", "Arial", false},
      {"-", "Arial", "Arial", false},          {"-", "Symbol", "Arial", true},
      {"-", "Courier", "Arial", true},         {"\xE4\xB8\x80", "SimSun", "Arial", false},
      {"(", "Symbol", "Arial", false},         {"a", "Arial", "Arial", false},
      {"\xE2\x80\xA2", "Arial", "Arial", true}, {"\xE2\x9C\x93", "ZapfDingbats", "Arial", true},
  };
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  for (const Case& c : cases) {
    // The size is counted in bytes, so the three-byte UTF-8 markers cannot be taken for the
    // two-character "*x" entry.
    const std::string marker = c.marker.size() == 2 && c.marker[1] == 'x' ? "*" : c.marker;
    const std::string blank = c.marker.size() == 2 && c.marker[1] == 'x' ? "" : " ";
    TextLine line = list_line({list_span(marker + blank, 72, 100, 10, c.marker_font),
                               list_span("body", 82, 100, 10, c.body_font)});
    BulletBodyGeom g;
    ExtractBulletBodyGeom(line, g);
    EXPECT_EQ(IsSafeMultiLineBulletCandidate(g, &options), c.safe) << c.marker << " in " << c.marker_font;
  }
}

// A catalogue holding one face of family `family` whose code points stop below 'o'.
class LetterOCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontInfo face;
    face.family = "Bulletless";
    face.normalized_family = "bulletless";
    face.path = fixtures::kBaseFontPath;
    face.first_code_point = 0x20;
    // The range ends at 0x60, just below 'a' (0x61), so the face lacks the whole lowercase
    // alphabet, including 'o' at 0x6F.
    face.last_code_point = 0x60;
    std::vector<FontInfo> faces{face};
    nimbel::font::FontDataBase::get_instance().set_font_info(std::move(faces));
  }
  // Emptied, not restored: a copy taken before the catalogue was built would stand in for it.
  void TearDown() override { nimbel::font::FontDataBase::get_instance().clear(); }

  static BulletBodyGeom letter_o(const std::string& font) {
    BulletBodyGeom g;
    ExtractBulletBodyGeom(list_line({list_span("o ", 72, 100, 10, font), list_span("body", 82, 100, 10, "Arial")}), g);
    return g;
  }
};

TEST_F(LetterOCatalogueTest, LetterOIsUnsafeWhereTheFaceLacksIt) {
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  // An installed face without the letter makes a bullet "o" doubtful. An unknown family proves
  // nothing either way, so there the marker stays accepted.
  EXPECT_FALSE(IsSafeMultiLineBulletCandidate(letter_o("Bulletless"), &options));
  EXPECT_TRUE(IsSafeMultiLineBulletCandidate(letter_o("NoSuchInstalledFamily"), &options)) << "no face: safe";
}

TEST_F(LetterOCatalogueTest, CoverageVerdictsAgreeAcrossEightThreads) {
  // The outer vector has its full size before the threads start, and a thread appends only to its
  // own element. No lock is needed for the answers, and the test can concentrate on the shared
  // lookup.
  std::vector<std::vector<GlyphCoverageVerdict>> answers(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < answers.size(); ++t) {
    threads.emplace_back([&answers, t] {
      // Two families are asked in turn for each letter, so even positions belong to "Bulletless"
      // and odd ones to the missing family. Positions 0 and 1 below are the two answers for 'a'.
      for (std::uint32_t cp = 'a'; cp <= 'z'; ++cp) {
        answers[t].push_back(marker_glyph_coverage("Bulletless", cp));
        answers[t].push_back(marker_glyph_coverage("ThreadedMissingFamily", cp));
      }
    });
  }
  // All threads must be joined before the answers are read, and before the vector they refer to
  // goes out of scope.
  for (std::thread& thread : threads) thread.join();
  for (const auto& answer : answers) EXPECT_EQ(answer, answers.front());
  EXPECT_EQ(answers.front()[0], GlyphCoverageVerdict::kMissing);
  EXPECT_EQ(answers.front()[1], GlyphCoverageVerdict::kNoFace);
}

TEST(BulletGeometryTest, MarkerObjectExtentAndTrailingBlank) {
  TextObject marker;
  marker.lines.push_back(text_line(" (1) ", 72, 100));
  float right = 0, left = 0;
  bool blank = false;
  ASSERT_TRUE(GetListMarkerGeometry(marker, right, left, blank));
  // The leading blank covers 72 to 77 and is left out, so the extent runs from 77 over three
  // glyphs to 92. The trailing blank does not widen it but is reported through the flag.
  EXPECT_FLOAT_EQ(left, 77.0f);
  EXPECT_FLOAT_EQ(right, 92.0f);
  EXPECT_TRUE(blank);
  EXPECT_FALSE(GetListMarkerGeometry(TextObject{}, right, left, blank));
}

TEST(BulletGeometryTest, EnclosedMarkersNeedRoomBeforeTheBody) {
  ListObject list;
  list.items.push_back({0, 1, 1, nimbel::common::LevelNumFmt::kDecimalEnclosedParen, {}});
  TextObject marker;
  marker.lines.push_back(text_line("(1)", 72, 100));
  list.marker_objects.push_back(marker);
  TextObject body;
  body.lines.push_back(text_line("Body", 89, 100));
  list.item_objects.push_back(body);
  // "(1)" ends at 87 and the body starts at 89, too close for an enclosed marker without a blank.
  // The empty rectangle sets no container limit, as the next call succeeds with it.
  EXPECT_FALSE(HasListMarkerBeforeBodyColumn(list, {})) << "2 pt before the body";
  list.marker_objects.front().lines.front() = text_line("(1) ", 72, 100);
  EXPECT_TRUE(HasListMarkerBeforeBodyColumn(list, {})) << "a blank follows the marker";
  // The container now starts at 80, to the right of the marker at 72, so the line that just passed
  // is rejected.
  EXPECT_FALSE(HasListMarkerBeforeBodyColumn(list, {80, 0, 400, 800})) << "marker outside the container";
}

}  // namespace
}  // namespace morvent::core
