#include "analysis/spans/overlapping_span_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/lines/object_lines.h"

namespace morvent::utils::overlapping_span_merge {
namespace {

using nimbel::common::TextSpan;

// A 10 pt span of 5 pt glyphs from `left` on the row top..top + 10, painted by source object
// `object` at paint order `order`.
TextSpan painted(const std::u32string& text, float left, uint32_t object, int32_t order,
                 float top = 0) {
  TextSpan span = testing::text_span(text, left, top, 10, 5);
  span.source_font_identity = "F1";
  for (nimbel::common::Char& c : span.chars) {
    c.source_object_id = object;
    c.source_order = order;
  }
  return span;
}

std::vector<TextSpan> merged(std::vector<TextSpan> spans) {
  OverlappingSpanMerge::merge_overlapping_textspans(spans);
  return spans;
}

std::vector<size_t> glyph_counts(const std::vector<TextSpan>& spans) {
  std::vector<size_t> counts;
  for (const TextSpan& span : spans) counts.push_back(span.chars.size());
  return counts;
}

TEST(OverlappingSpanMergeTest, WordPaintedTwiceBecomesOneSpanHoldingBothCopies) {
  const std::vector<TextSpan> spans =
      merged({painted(U"word", 0, 1, 0), painted(U"word", 0, 2, 1)});
  ASSERT_EQ(spans.size(), 1u);
  ASSERT_EQ(spans[0].chars.size(), 8u);
  // Glyphs in row order: each copy next to its twin.
  EXPECT_EQ(spans[0].chars[0].code_point, spans[0].chars[1].code_point);
}

TEST(OverlappingSpanMergeTest, FakeBoldWordComesOutBoldOnce) {
  // Fill and stroke of one bold word painted as two text objects.
  TextSpan fill = painted(U"Bold", 0, 1, 0);
  TextSpan stroke = painted(U"Bold", 0, 2, 1);
  fill.style.bold = stroke.style.bold = true;
  std::vector<TextSpan> spans = merged({fill, stroke});
  const std::vector<nimbel::common::TextLine> lines =
      ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, true);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].spans.size(), 1u);
  EXPECT_EQ(lines[0].spans[0].text, "Bold");
  EXPECT_TRUE(lines[0].spans[0].style.bold);
}

TEST(OverlappingSpanMergeTest, OverlapsOfOneRun) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::vector<size_t> counts;
  };
  const Case cases[] = {
      {"span inside a larger one is absorbed",
       {painted(U"cd", 10, 1, 0), painted(U"abcdefgh", 0, 1, 0)},
       {10}},
      // "abcd" (0..20) and "defgh" (15..40): the shared "d" moves to the larger span.
      {"one shared glyph moves to the larger span",
       {painted(U"abcd", 0, 1, 0), painted(U"defgh", 15, 2, 1)},
       {3, 6}},
      {"boxes that do not meet stay", {painted(U"ab", 0, 1, 0), painted(U"cd", 30, 2, 1)}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(glyph_counts(merged(c.spans)), c.counts);
  }
}

TEST(OverlappingSpanMergeTest, SpansOfDifferentRunsStay) {
  const auto twin = [](auto change) {
    TextSpan copy = painted(U"word", 0, 2, 1);
    change(copy);
    return std::vector<TextSpan>{painted(U"word", 0, 1, 0), copy};
  };
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
  };
  const Case cases[] = {
      {"another colour", twin([](TextSpan& s) {
         s.style.color = {200, 0, 0, 255};
       })},
      {"another source font", twin([](TextSpan& s) { s.source_font_identity = "F2"; })},
      {"another source size", twin([](TextSpan& s) { s.extracted_font_size = 9; })},
      {"rotated", twin([](TextSpan& s) { s.rotation = 0.5f; })},
      {"recognised by OCR", twin([](TextSpan& s) { s.is_ocr = true; })},
      {"at a tab stop", twin([](TextSpan& s) { s.is_split_piece = true; })},
      {"after tabs", twin([](TextSpan& s) { s.tab_count = 1; })},
      {"with an inline overlay", twin([](TextSpan& s) { s.overlays.emplace_back(); })},
      // Object 3 paints at order 2 after the text painted at order 1 elsewhere on the page.
      {"other text painted between",
       {painted(U"word", 0, 1, 0), painted(U"x", 0, 2, 1, 100), painted(U"word", 0, 3, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<size_t> counts = glyph_counts(merged(c.spans));
    EXPECT_EQ(counts.size(), c.spans.size());
    for (size_t n : counts) EXPECT_LE(n, 4u);
  }
}

// A span's glyphs end up by rows top to bottom, left to right within a row, whatever their
// heights: a taller glyph of the row (a higher top) still goes by its left edge.
TEST(OverlappingSpanMergeTest, GlyphsOfASpanComeInRowOrder) {
  struct Glyph {
    char32_t code_point;
    float left;
    float top;
    float bottom;
  };
  struct Case {
    const char* name;
    std::vector<Glyph> glyphs;
    std::u32string expected;
  } const cases[] = {
      {"in order", {{'a', 0, 2, 10}, {'B', 5, 0, 10}, {'c', 10, 2, 10}}, U"aBc"},
      {"taller glyph given first", {{'B', 5, 0, 10}, {'a', 0, 2, 10}, {'c', 10, 2, 10}}, U"aBc"},
      {"row below given first, further left", {{'d', 0, 20, 30}, {'a', 5, 0, 10}, {'b', 10, 0, 10}}, U"abd"},
      {"row below given first, further right", {{'d', 20, 20, 30}, {'a', 0, 2, 10}, {'b', 5, 0, 10}}, U"abd"},
      {"lower glyph of the row given first", {{'b', 5, 3, 12}, {'a', 0, 0, 10}}, U"ab"},
  };
  for (const Case& c : cases) {
    TextSpan span = painted(std::u32string(c.glyphs.size(), U'x'), 0, 1, 0);
    for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
      nimbel::common::Char& g = span.chars[i];
      g.code_point = c.glyphs[i].code_point;
      g.box = {c.glyphs[i].left, c.glyphs[i].top, c.glyphs[i].left + 5, c.glyphs[i].bottom};
    }
    span.rect = {0, 0, 25, 30};
    const std::vector<TextSpan> spans = merged({span, painted(U"far", 300, 9, 9, 300)});
    ASSERT_EQ(spans.size(), 2u) << c.name;
    std::u32string order;
    for (const nimbel::common::Char& g : spans[0].chars) order += static_cast<char32_t>(g.code_point);
    EXPECT_EQ(order, c.expected) << c.name;
  }
}

TEST(OverlappingSpanMergeTest, EmptySpansLeaveAndTheRestReturnToVisualOrder) {
  TextSpan empty = painted(U"a", 300, 1, 0, 300);  // apart from every other span
  empty.chars.clear();
  TextSpan invalid = painted(U"zz", 0, 1, 0);
  invalid.rect = {5, 5, 5, 5};
  const std::vector<TextSpan> spans =
      merged({painted(U"low", 0, 4, 3, 50), empty, invalid, painted(U"right", 60, 3, 2),
              painted(U"left", 0, 2, 1)});
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].chars.size(), 4u);
  EXPECT_EQ(spans[1].chars.size(), 5u);
  EXPECT_EQ(spans[2].chars.size(), 3u);
}

// Only spans whose boxes meet are read together: on a page of rows, each word painted twice
// still becomes one span, and a page-tall span of another run takes nothing from any row.
TEST(OverlappingSpanMergeTest, PageOfWordsPaintedTwiceMergesEachWordOnce) {
  constexpr int kRows = 40;
  constexpr int kWords = 10;
  std::vector<TextSpan> page;
  uint32_t object = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int word = 0; word < kWords; ++word) {
      for (int copy = 0; copy < 2; ++copy) {
        ++object;
        page.push_back(painted(U"word", word * 30.0f, object, static_cast<int32_t>(object), row * 14.0f));
      }
    }
  }
  ++object;
  TextSpan tall = painted(U"x", 400, object, static_cast<int32_t>(object), 0);
  tall.rect.bottom = kRows * 14.0f;
  tall.source_font_identity = "F2";
  page.insert(page.begin(), tall);
  const std::vector<TextSpan> spans = merged(page);
  ASSERT_EQ(spans.size(), static_cast<std::size_t>(kRows * kWords) + 1);
  std::size_t doubled = 0;
  for (const TextSpan& span : spans) doubled += span.chars.size() == 8 ? 1 : 0;
  EXPECT_EQ(doubled, static_cast<std::size_t>(kRows * kWords));
}

}  // namespace
}  // namespace morvent::utils::overlapping_span_merge
