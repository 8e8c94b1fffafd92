/*
 * Checks how short spans are joined to a neighbour of the same style. The merge moves the few
 * glyphs of such a span into the neighbour and leaves the emptied span in the list with an invalid
 * box; SymbolSpanPass runs on a whole page and also removes what was emptied. The helpers place
 * glyphs on one row, and the tests compare the texts that remain.
 */
#include "analysis/spans/stray_symbol_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/spans/symbol_span_pass.h"

namespace morvent::utils::stray_symbol_spans {
namespace {

using nimbel::common::TextSpan;
using testing::text_span;

// 10 pt glyphs 5 pt wide on the row 0..10.
TextSpan on_row(const std::u32string& text, float left) { return text_span(text, left, 0, 10, 5); }

// Reads the glyphs and not the span's own text field, so the result shows where the glyphs went.
std::u32string text_of(const TextSpan& span) {
  std::u32string text;
  for (const nimbel::common::Char& c : span.chars)
    text.push_back(static_cast<char32_t>(c.code_point));
  return text;
}

// The texts of the spans that keep a valid box, in order.
std::vector<std::u32string> merged(std::vector<TextSpan> spans) {
  StraySymbolSpans::merge_stray_symbol_spans(spans);
  std::vector<std::u32string> texts;
  for (const TextSpan& span : spans) {
    // An emptied span is still in the list and is told by its invalid box.
    if (span.rect.valid()) texts.push_back(text_of(span));
  }
  return texts;
}

TextSpan recoloured(TextSpan span) {
  span.style.color = {200, 0, 0, 255};
  return span;
}

// Three spaces over `width` x `height` points far from other text.
TextSpan blank(float width, float height) {
  TextSpan span;
  for (int i = 0; i < 3; ++i) {
    const float left = 300 + width / 3 * static_cast<float>(i);
    span.chars.push_back(testing::glyph(0x20, {left, 300, left + width / 3, 300 + height}));
  }
  span.rect = {300, 300, 300 + width, 300 + height};
  return span;
}

TEST(StraySymbolSpansTest, ShortSpansJoinASameStyleNeighbour) {
  // Each variant changes one property of the same "gh" at x 30, which otherwise joins, so the
  // changed property is what keeps it apart.
  TextSpan rotated = on_row(U"gh", 30);
  rotated.rotation = 0.2f;
  TextSpan at_tab = on_row(U"gh", 30);
  at_tab.is_split_piece = true;
  TextSpan after_tab = on_row(U"gh", 30);
  after_tab.tab_count = 1;
  TextSpan other_font = on_row(U"gh", 30);
  other_font.style.font_family = "Serif";
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::vector<std::u32string> texts;
  };
  // Glyphs are 5 pt wide, so "x" at 10 ends at 15. A gap of 1 pt to a neighbour at 16 is bridged
  // and one of 2 pt to 17 is not, while the two blanks ending at 20 bridge 5 pt to 25. The joined
  // text stands in reading order, whichever span came first in the list.
  const Case cases[] = {
      {"after the neighbour", {on_row(U"gh", 30), on_row(U"abcdef", 0)}, {U"abcdefgh"}},
      {"before the neighbour", {on_row(U"abcdef", 20), on_row(U"xy", 10)}, {U"xyabcdef"}},
      {"another colour stays",
       {recoloured(on_row(U"gh", 30)), on_row(U"abcdef", 0)},
       {U"gh", U"abcdef"}},
      {"another font stays", {other_font, on_row(U"abcdef", 0)}, {U"gh", U"abcdef"}},
      {"four glyphs stay", {on_row(U"ghij", 30), on_row(U"abcdef", 0)}, {U"ghij", U"abcdef"}},
      {"rotated stays", {rotated, on_row(U"abcdef", 0)}, {U"gh", U"abcdef"}},
      {"at a tab stop stays", {at_tab, on_row(U"abcdef", 0)}, {U"gh", U"abcdef"}},
      {"after tabs stays", {after_tab, on_row(U"abcdef", 0)}, {U"gh", U"abcdef"}},
      // "m" stands between the facing glyphs of "x" (centre 12.5) and "a" (centre 17.5).
      {"not across another span's glyph",
       {on_row(U"x", 10), recoloured(on_row(U"m", 13)), on_row(U"abcdef", 15)},
       {U"x", U"m", U"abcdef"}},
      {"across a kerning gap", {on_row(U"x", 10), on_row(U"abcdef", 16)}, {U"xabcdef"}},
      {"not across a word space", {on_row(U"x", 10), on_row(U"abcdef", 17)}, {U"x", U"abcdef"}},
      {"blank across a word space", {on_row(U"  ", 10), on_row(U"abcdef", 25)}, {U"  abcdef"}},
      {"tiny blank without partner goes", {blank(1, 1.5f)}, {}},
      {"3 pt blank without partner stays", {blank(3, 1.5f)}, {U"   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merged(c.spans), c.texts);
  }
}

TEST(StraySymbolSpansTest, OnlyNeighboursWithinThirtyPositionsAreCompared) {
  // Fillers far below, each too long to move; the partner follows them.
  const auto list = [](int fillers) {
    std::vector<TextSpan> spans = {on_row(U"gh", 30)};
    for (int i = 0; i < fillers; ++i) {
      spans.push_back(text_span(U"filler", 0, 200 + 20 * static_cast<float>(i), 10, 5));
    }
    spans.push_back(on_row(U"abcdef", 0));
    return spans;
  };
  // 28 fillers make 30 spans, of which "gh" is emptied, leaving 29. With 29 fillers there are 31
  // and none is emptied.
  EXPECT_EQ(merged(list(28)).size(), 29u);  // the partner at position 29 takes "gh"
  EXPECT_EQ(merged(list(29)).size(), 31u);  // at position 30 it is out of reach
}

TEST(StraySymbolSpansTest, PagePassDropsTheEmptiedSpans) {
  nimbel::common::Page page;
  TextSpan white = text_span(U"hidden", 100, 100, 10, 5);
  white.style.color = {255, 255, 255, 255};
  // "gh" joins "abcdef" although the white span stands between them in the list. The white text
  // and the tiny blank go as well, so one of four spans remains.
  page.spans = {on_row(U"gh", 30), white, on_row(U"abcdef", 0), blank(1, 1.5f)};
  SymbolSpanPass::process_symbol_span(page);
  ASSERT_EQ(page.spans.size(), 1u);
  EXPECT_EQ(text_of(page.spans[0]), U"abcdefgh");
}

TEST(StraySymbolSpansTest, PageWithoutSpansStaysEmpty) {
  nimbel::common::Page page;
  SymbolSpanPass::process_symbol_span(page);
  EXPECT_TRUE(page.spans.empty());
}

}  // namespace
}  // namespace morvent::utils::stray_symbol_spans
