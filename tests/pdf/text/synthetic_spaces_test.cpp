/*
 * Checks where insert_synthetic_spaces puts generated spaces among the chars of text spans, and
 * which ones it drops. The table test builds its spans by hand with glyph, span_of and space, so
 * that a case differs from the next only in a few x ranges, heights or baselines. The last test
 * takes the whole path instead: it loads a page with a blank text object between two words and
 * reads the spans that PDFManager::get_page_text fills in.
 */
#include "pdf/text/synthetic_spaces.h"

#include "fixtures/text_extra_fixtures.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvent::base::synthetic_spaces {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Every glyph box runs from 80 to 92 with y growing downwards, and the baseline is 90 unless a
// case moves it; only the x range tells the chars apart.
Char glyph(std::uint32_t cp, float left, float right, float origin_y = 90.0f) {
  Char c;
  c.code_point = cp;
  c.char_code = cp;
  c.box = {left, 80.0f, right, 92.0f};
  c.origin = {left, origin_y};
  return c;
}

// Numbers the chars upwards from first_index and grows the span's rect over their boxes. The text
// member is left unset.
TextSpan span_of(std::vector<Char> chars, int first_index) {
  TextSpan span;
  for (Char& c : chars) {
    c.char_index = first_index++;
    span.rect.union_rect(c.box, false);
  }
  span.chars = std::move(chars);
  // Counted on the span's own vector, since `chars` has been moved from by now.
  span.char_count = static_cast<int32_t>(span.chars.size());
  return span;
}

// The default box lies 2 pt lower than a glyph's, 82 to 94 against 80 to 92, so a span that takes
// the space has to grow its bottom from 92 to 94.
Char space(float left, float right, float top = 82.0f, float bottom = 94.0f) {
  Char s;
  s.code_point = 0x20;
  s.char_code = 0x20;
  s.keep = true;
  s.generated = true;
  s.box = {left, top, right, bottom};
  s.origin = {left, 90.0f};
  return s;
}

TEST(SyntheticSpaceTest, EachSpaceGoesBetweenTheCharsItFallsBetweenOrNowhere) {
  struct Where {
    std::size_t span;
    std::size_t position;
  };
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    Char space;
    // Position in the span after the insertion; nullopt means that no span may take the space.
    std::optional<Where> expected;
  };
  const Char a = glyph('a', 10, 15);
  const Char b = glyph('b', 20, 25);
  // In the baseline case both spans offer the same gap, but the space's baseline of 90 is 3 pt
  // from the first span's 93 and equal to the second's, so span 1 takes it.
  const Case cases[] = {
      {"in the gap of a word pair", {span_of({a, b}, 0)}, space(15.5f, 19.5f), Where{0, 1}},
      {"after the last char", {span_of({a, b}, 0)}, space(25.0f, 28.0f), Where{0, 2}},
      {"before the first char only", {span_of({a, b}, 0)}, space(5.0f, 9.0f), std::nullopt},
      {"on another line", {span_of({a, b}, 0)}, space(15.5f, 19.5f, 150.0f, 160.0f), std::nullopt},
      {"whitespace already there", {span_of({a, glyph(0x20, 15, 20), b}, 0)}, space(15.5f, 19.5f), std::nullopt},
      // The narrow space before the gap does not overlap the new one, but sits beside it.
      {"beside whitespace", {span_of({a, glyph(0x20, 15, 15.4f), b}, 0)}, space(15.5f, 19.5f), std::nullopt},
      // Two identical boxes ending 2.5 pt into a 4 pt space: more than half its width.
      {"over a ligature tail", {span_of({glyph('f', 10, 18), glyph('i', 10, 18), b}, 0)}, space(15.5f, 19.5f),
       std::nullopt},
      {"the char before ends past the space", {span_of({glyph('a', 10, 21), glyph('b', 22, 25)}, 0)},
       space(15.5f, 19.5f), std::nullopt},
      {"the closer baseline wins",
       {span_of({glyph('a', 10, 15, 93.0f), glyph('b', 20, 25, 93.0f)}, 0), span_of({a, b}, 5)},
       space(15.5f, 19.5f), Where{1, 1}},
  };
  for (const Case& c : cases) {
    // The insertion edits the spans in place; the copy leaves c.spans with the sizes from before
    // to compare against.
    std::vector<TextSpan> spans = c.spans;
    insert_synthetic_spaces(spans, {c.space});
    for (std::size_t s = 0; s < spans.size(); ++s) {
      const bool receives = c.expected && c.expected->span == s;
      // Every span is checked, so a space that lands in the wrong one, or in two, fails as well. A
      // failure ends the test before the lines below index the inserted char.
      ASSERT_EQ(spans[s].chars.size(), c.spans[s].chars.size() + (receives ? 1 : 0)) << c.name;
      if (!receives) continue;
      const std::size_t pos = c.expected->position;
      const Char& inserted = spans[s].chars[pos];
      EXPECT_EQ(inserted.box, c.space.box) << c.name;
      EXPECT_TRUE(inserted.keep && inserted.generated) << c.name;
      // The space gets no index of its own: between chars 5 and 6 it takes 5. The expected
      // positions are 1 or 2, so pos - 1 stays in range.
      EXPECT_EQ(inserted.char_index, spans[s].chars[pos - 1].char_index) << c.name << ": the char before's index";
      EXPECT_EQ(spans[s].char_count, static_cast<int32_t>(spans[s].chars.size())) << c.name;
      EXPECT_FLOAT_EQ(spans[s].rect.bottom, 94.0f) << c.name << ": the box grows to the space";
    }
  }
}

TEST(SyntheticSpaceTest, SpanTextFollowsTheInsertedSpace) {
  std::vector<TextSpan> spans = {span_of({glyph('a', 10, 15), glyph('b', 20, 25)}, 0)};
  insert_synthetic_spaces(spans, {space(15.5f, 19.5f)});
  // span_of sets no text, so this string can only come from the insertion putting it together from
  // the chars.
  EXPECT_EQ(spans[0].text, "a b");
}

class WhitespaceObjectTest : public testing::ReaderTest {};

TEST_F(WhitespaceObjectTest, ABlankTextObjectBetweenWordsBecomesTheirSpace) {
  ASSERT_EQ(PDFManager::load_document(fixtures::whitespace_object_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  nimbel::common::Document document;
  PDFManager::get_page_text(page, document);
  ASSERT_EQ(page.spans.size(), 2u) << "one span per text object";
  const TextSpan& hello = page.spans[0];
  EXPECT_EQ(hello.text, "Hello ");
  EXPECT_EQ(page.spans[1].text, "World");
  // Five letters and the space; index 5 is read next, so a shorter span has to end the test here.
  ASSERT_EQ(hello.chars.size(), 6u);
  const Char& gap = hello.chars[5];
  EXPECT_EQ(gap.code_point, 0x20u);
  EXPECT_EQ(gap.char_code, 0x20u);
  EXPECT_TRUE(gap.keep);
  EXPECT_TRUE(gap.generated);
  EXPECT_FALSE(gap.hyphen);
  // Origin (99.336, 700); 278 / 1000 x 6 pt wide; 6 pt tall above the baseline, flipped
  // against the 792 pt page: top 86, bottom 92.
  EXPECT_NEAR(gap.box.left, 99.336f, 1e-3f);
  EXPECT_NEAR(gap.box.right, 101.004f, 1e-3f);
  EXPECT_NEAR(gap.box.top, 86.0f, 1e-3f);
  EXPECT_NEAR(gap.box.bottom, 92.0f, 1e-3f);
  EXPECT_NEAR(gap.origin.x, 99.336f, 1e-3f);
  EXPECT_NEAR(gap.origin.y, 92.0f, 1e-3f);
  EXPECT_GT(gap.ascent, 0.0f);
  EXPECT_LT(gap.descent, 0.0f);
  EXPECT_NEAR(gap.ascent - gap.descent, 6.0f, 1e-3f) << "the two metrics split the box height";
  EXPECT_EQ(gap.char_index, hello.chars[4].char_index);
  // The span's rect has grown to the right edge of the space, 99.336 + 1.668.
  EXPECT_NEAR(hello.rect.right, 101.004f, 1e-3f);
}

}  // namespace
}  // namespace morvent::base::synthetic_spaces
