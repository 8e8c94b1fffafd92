/*
 * Spans with characters of known width are cut into runs, and the tests check where the cuts fall
 * and what each piece keeps of the original. Cuts follow the script of the characters and, for OCR
 * spans, also whether the span's face covers them. Coverage is looked up in the global font
 * catalogue, through the face named by the span's plan or through its family, and its answers are
 * cached per thread. Each test therefore installs the catalogue it needs first, and the fixture
 * clears both catalogue and caches afterwards.
 */
#include "font/script_slot_resolver.h"

#include <gtest/gtest.h>

#include "fixtures/preloaded_face.h"
#include "font/font_data_base.h"
#include "font/primary_face_coverage.h"
#include "font/caches/thread_font_caches.h"
#include "font/word_target_profile.h"
#include "shaping/face_records.h"

namespace font::script_slot_resolver {
namespace {

using morvent::fixtures::preloaded_face;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using nimbel::font::FontDataBase;

// Characters 5 points wide from x = 10, one after another, on a span of the given family.
TextSpan span_of(const std::u32string& text, const std::string& family) {
  TextSpan span;
  span.style.font_family = family;
  // The whole span is marked as Chinese, so a piece that ends up as Latin must have got its
  // language from the cutting.
  span.style.language = FontLanguage::kSimplifiedChinese;
  float x = 10.0f;
  for (char32_t cp : text) {
    nimbel::common::Char c;
    c.code_point = cp;
    c.box = Rect{x, 10.0f, x + 5.0f, 20.0f};
    x += 5.0f;
    span.chars.push_back(c);
    // The text is deliberately wrong, one "?" for each character. Expected texts such as "ABCDE"
    // can then only come from the code points, not from slicing this string.
    span.text += "?";
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = Rect{10.0f, 10.0f, x, 20.0f};
  return span;
}

// The span's pieces, the span itself when it is one piece.
std::vector<TextSpan> pieces_of(TextSpan span) {
  // An empty result means that the span is one piece and was updated in place, which is why the
  // span itself is pushed afterwards. It is taken by value, so the caller's span stays as it was
  // and can be cut again.
  std::vector<TextSpan> pieces = ScriptSlotResolver::cut_metric_runs(span);
  if (pieces.empty()) pieces.push_back(std::move(span));
  return pieces;
}

std::vector<std::string> texts(const std::vector<TextSpan>& pieces) {
  std::vector<std::string> result;
  for (const TextSpan& piece : pieces) result.push_back(piece.text);
  return result;
}

// The catalogue is a single instance shared by the whole process, so it is cleared after each
// test. The caches are released on both sides, because tests of other files in the same program
// may have filled them.
class ScriptSlotResolverTest : public ::testing::Test {
 protected:
  void use_catalogue(std::vector<FontInfo> faces) {
    FontDataBase::get_instance().set_font_info(std::move(faces));
  }
  void SetUp() override { release_thread_font_caches(); }
  void TearDown() override {
    FontDataBase::get_instance().clear();
    release_thread_font_caches();
  }
};

TEST_F(ScriptSlotResolverTest, LatinThenHanIsTwoPiecesWithTheirLanguages) {
  use_catalogue({testing::face_record(testing::kCarlito)});
  const TextSpan span = span_of(U"ABCDE\u4E2D\u6587", "Carlito");
  const std::vector<TextSpan> pieces = pieces_of(span);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(texts(pieces), (std::vector<std::string>{"ABCDE", "\u4E2D\u6587"}));
  EXPECT_EQ(pieces[0].style.language, FontLanguage::kLatin);
  EXPECT_EQ(pieces[1].style.language, FontLanguage::kSimplifiedChinese);
  EXPECT_EQ(pieces[0].char_count, 5);
  EXPECT_EQ(pieces[1].char_count, 2);
  // Five characters of 5 points from x = 10 end at 35, and the two Han characters take 35 to 45.
  EXPECT_EQ(pieces[0].rect, (Rect{10, 10, 35, 20}));
  EXPECT_EQ(pieces[1].rect, (Rect{35, 10, 45, 20}));
}

TEST_F(ScriptSlotResolverTest, NeutralCharactersJoinTheirNeighbours) {
  // This face covers Latin and Han alike, so the cuts below come from the characters and not from
  // missing glyphs.
  const FontInfo noto = testing::face_record(testing::kNotoSansCjk, 2);
  use_catalogue({noto});
  struct Case {
    const char* name;
    std::u32string text;
    std::vector<std::string> pieces;
  };
  // An ASCII comma after Han goes with the Latin text that follows it, while a full-width comma
  // stays with the Han text and only the space moves on. Digits and spaces with no letters around
  // them remain one piece.
  const Case cases[] = {
      {"comma between letters", U"A,B", {"A,B"}},
      {"ASCII comma after Han", U"\u4E2D\u6587, abc", {"\u4E2D\u6587", ", abc"}},
      {"full-width comma after Han", U"\u4E2D\u6587\uFF0C abc", {"\u4E2D\u6587\uFF0C", " abc"}},
      {"digits and spaces", U"12 34", {"12 34"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts(pieces_of(span_of(c.text, noto.family))), c.pieces) << c.name;
  }
}

TEST_F(ScriptSlotResolverTest, OcrSpansAreCutAroundCharactersTheFaceLacks) {
  // The face covers 'a' to 'y', so 'z' is the one character it lacks.
  use_catalogue({preloaded_face("Plain", 'a', 'y')});
  TextSpan span = span_of(U"xzx", "Plain");
  // The same text stays whole while the span is not OCR; only the flag set below makes missing
  // coverage a reason to cut.
  EXPECT_EQ(pieces_of(span).size(), 1u);
  span.is_ocr = true;
  span.is_split_piece = true;
  span.split_piece = 3;
  const std::vector<TextSpan> pieces = pieces_of(span);
  ASSERT_EQ(texts(pieces), (std::vector<std::string>{"x", "z", "x"}));
  EXPECT_TRUE(pieces[0].is_split_piece);
  // The split mark stays with the first piece. Later pieces have it reset, so that one mark is not
  // counted several times.
  EXPECT_FALSE(pieces[1].is_split_piece);
  EXPECT_EQ(pieces[1].split_piece, 0);
}

TEST_F(ScriptSlotResolverTest, PlanFaceAnswersByPhysicalId) {
  const FontInfo face = preloaded_face("Plain", 'a', 'y');
  use_catalogue({face});
  // The catalogue has no such family, so the three pieces can only come from finding the face by
  // the plan's physical id.
  TextSpan span = span_of(U"xzx", "Unknown Family");
  span.is_ocr = true;
  span.font_plan.present = true;
  span.font_plan.physical_id = make_resolved_face_id(face).physical_id();
  EXPECT_EQ(pieces_of(span).size(), 3u);
  EXPECT_TRUE(primary_face_coverage(span, 'x').covered);
  const PrimaryFaceCoverage z = primary_face_coverage(span, 'z');
  EXPECT_TRUE(z.determined);
  EXPECT_FALSE(z.covered);
  // No catalogue face has this id and the family is unknown too, so the answer is undetermined.
  // That differs from 'z' above, where the face is known and lacks the character.
  span.font_plan.physical_id = "3:/no|0";
  EXPECT_FALSE(primary_face_coverage(span, 'x').determined);
}

// One span's characters asked in turn, through the plan's face and through the family, get the
// answers each character gets asked alone; the thread's answers are emptied before each pass so
// that every answer is worked out.
TEST_F(ScriptSlotResolverTest, SpanCoverageAnswersAsEachCharacterAlone) {
  const FontInfo face = preloaded_face("Plain", 'a', 'y');
  use_catalogue({face});
  TextSpan by_family = span_of(U"x", "Plain");
  TextSpan by_plan = span_of(U"x", "Unknown Family");
  by_plan.font_plan.present = true;
  by_plan.font_plan.physical_id = make_resolved_face_id(face).physical_id();
  // Repeated characters give the span's coverage object earlier answers to reuse, and covered and
  // uncovered ones alternate, so an answer carried over to the wrong character would show.
  const std::u32string asked = U"xz x1z\u4E00a";
  for (const TextSpan* span : {&by_family, &by_plan}) {
    std::vector<std::pair<bool, bool>> alone;
    for (char32_t cp : asked) {
      const PrimaryFaceCoverage answer = primary_face_coverage(*span, cp);
      alone.emplace_back(answer.covered, answer.determined);
    }
    // Without this the second pass could simply read the answers that the first one left in the
    // thread's caches.
    release_thread_font_caches();
    SpanFaceCoverage coverage(*span);
    for (std::size_t i = 0; i < asked.size(); ++i) {
      const PrimaryFaceCoverage answer = coverage.of(asked[i]);
      EXPECT_EQ(std::make_pair(answer.covered, answer.determined), alone[i])
          << (span == &by_plan ? "plan" : "family") << " character " << i;
    }
    // Two passes that determine nothing would also agree, so one covered and one uncovered
    // character are pinned outright.
    EXPECT_TRUE(alone[0].first && alone[0].second) << "x is in the face's range";
    EXPECT_TRUE(!alone[1].first && alone[1].second) << "z is outside it";
  }
}

// A family's faces are found in the catalogue of the moment: after the catalogue is replaced the
// family is looked up in the new one (at another position, or gone).
TEST_F(ScriptSlotResolverTest, FamilyCoverageFollowsAReplacedCatalogue) {
  const TextSpan span = span_of(U"x", "Plain");
  use_catalogue({preloaded_face("Plain", 'a', 'c')});
  EXPECT_TRUE(primary_face_coverage(span, 'a').covered);
  // "Plain" moves from the first position to the second and now reaches 'e'. A remembered position
  // would lead to "Other", and the old range would deny 'd'. The caches are not released in
  // between, because following the new catalogue is what is tested.
  use_catalogue({preloaded_face("Other", 'a', 'z'), preloaded_face("Plain", 'a', 'e')});
  const PrimaryFaceCoverage d = primary_face_coverage(span, 'd');
  EXPECT_TRUE(d.determined && d.covered);
  const PrimaryFaceCoverage f = primary_face_coverage(span, 'f');
  EXPECT_TRUE(f.determined);
  EXPECT_FALSE(f.covered);
  use_catalogue({preloaded_face("Other", 'a', 'z')});
  // Once the family is gone the answer is undetermined, not a determined "not covered".
  EXPECT_FALSE(primary_face_coverage(span, 'b').determined);
}

TEST_F(ScriptSlotResolverTest, UnchangedSpansAndOverlays) {
  // With no characters there is nothing to rebuild the text from, so the text has to survive as it
  // is.
  TextSpan empty;
  empty.text = "kept";
  ASSERT_EQ(pieces_of(empty).size(), 1u);
  EXPECT_EQ(pieces_of(empty)[0].text, "kept");

  // Built by count, because a string made from a literal would end at the null character and be
  // empty.
  TextSpan placeholder = span_of(std::u32string(1, U'\0'), "Plain");
  placeholder.text.clear();
  placeholder.image_index = 4;
  placeholder.chars[0].keep = true;
  // This box differs from the character's own, so a box recomputed from the characters would be
  // noticed.
  placeholder.rect = Rect{1, 2, 3, 4};
  const std::vector<TextSpan> same = pieces_of(placeholder);
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0].rect, placeholder.rect);
  EXPECT_EQ(same[0].image_index, 4);

  use_catalogue({testing::face_record(testing::kCarlito)});
  TextSpan one_piece = span_of(U"ab", "Carlito");
  one_piece.overlays.resize(1);
  // The characters end at 20 and the span now at 24. The wider edge has to survive the update in
  // place.
  one_piece.rect.right += 4.0f;
  const Rect wider = one_piece.rect;
  EXPECT_TRUE(ScriptSlotResolver::cut_metric_runs(one_piece).empty());
  EXPECT_EQ(one_piece.text, "ab") << "described in place";
  EXPECT_EQ(one_piece.rect, wider) << "its box reaches the span's edges";
  EXPECT_EQ(one_piece.overlays.size(), 1u);

  TextSpan with_overlay = span_of(U"ab\u4E2D", "Carlito");
  with_overlay.overlays.resize(2);
  const std::vector<TextSpan> pieces = pieces_of(with_overlay);
  ASSERT_EQ(pieces.size(), 2u);
  // Overlays go to the first piece only, so none of them appears twice after the cut.
  EXPECT_EQ(pieces[0].overlays.size(), 2u);
  EXPECT_TRUE(pieces[1].overlays.empty());
}

TEST_F(ScriptSlotResolverTest, GapsBetweenPiecesAndSpanEdgesAreClosed) {
  use_catalogue({testing::face_record(testing::kCarlito)});
  TextSpan span = span_of(U"ab\u4E2D", "Carlito");
  // The Han character moves from 20..25 to 23..28. The first piece is stretched over the gap to
  // 23, and the outer edges follow the span's box, 8 and 30, instead of the characters' 10 and 28.
  span.chars[2].box.left += 3.0f;  // a gap after "ab"
  span.chars[2].box.right += 3.0f;
  span.rect = Rect{8.0f, 10.0f, 30.0f, 20.0f};
  const std::vector<TextSpan> pieces = pieces_of(span);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].rect, (Rect{8, 10, 23, 20}));
  EXPECT_EQ(pieces[1].rect, (Rect{23, 10, 30, 20}));
}

// Text characters carry their index in the source text; a piece must not read it as the index
// of an inline image (that made equal running heads differ and cut pieces claim images).
TEST_F(ScriptSlotResolverTest, TextPiecesStandForNoImage) {
  use_catalogue({testing::face_record(testing::kCarlito)});
  // One text stays whole and the other is cut, so both the update in place and the building of new
  // pieces are covered.
  for (const std::u32string& text : {std::u32string(U"ab"), std::u32string(U"ab\u4E2D")}) {
    TextSpan span = span_of(text, "Carlito");
    for (std::size_t i = 0; i < span.chars.size(); ++i) span.chars[i].char_index = static_cast<int32_t>(40 + i);
    for (const TextSpan& piece : pieces_of(span)) EXPECT_EQ(piece.image_index, -1) << piece.text;
  }
}

TEST_F(ScriptSlotResolverTest, NeutralSpanInheritsTheEastAsianFontWhenItsFaceLacksACharacter) {
  use_catalogue({preloaded_face("Digits", '0', '9')});
  EXPECT_FALSE(ScriptSlotResolver::should_inherit_line_east_asia_font(span_of(U"12", "Digits"), ""));
  // The colon lies outside the face's range: not covered, known without opening the file.
  EXPECT_TRUE(ScriptSlotResolver::should_inherit_line_east_asia_font(span_of(U"1:2", "Digits"), ""));
  // The face lacks the colon here too, but the letter makes the span no longer neutral, so nothing
  // is inherited.
  EXPECT_FALSE(ScriptSlotResolver::should_inherit_line_east_asia_font(span_of(U"1:a", "Digits"), ""));
  EXPECT_FALSE(ScriptSlotResolver::should_inherit_line_east_asia_font(TextSpan{}, ""));
  // Extending the range by that one character is enough to turn the answer for "1:2" around.
  use_catalogue({preloaded_face("Digits", '0', ':')});
  release_thread_font_caches();
  EXPECT_FALSE(ScriptSlotResolver::should_inherit_line_east_asia_font(span_of(U"1:2", "Digits"), ""));
}

}  // namespace
}  // namespace font::script_slot_resolver
