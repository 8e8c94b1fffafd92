/*
 * Checks how OCR spans are cut at the tabs and spaces in their text. Spaces become spans of their
 * own, while tabs vanish and are counted on the piece that follows. The split works in place and
 * also sets the rectangles of pieces, line and paragraph anew, so the tests compare texts, tab
 * marks and boxes after the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/paragraphs/ocr_gap_split.h"
#include "analysis/paragraphs/paragraph_builders.h"

namespace morvent::core::ocr_gap_split {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::ocr_span;
using testing::paragraph_of;
using testing::span_texts;

// An expected span after the split; tab_flag is compared with is_split_piece.
struct Piece {
  std::u32string text;
  bool tab_flag;
  int tab_count;
};

// Splitting one OCR span: the pieces with their tab marks.
TEST(OcrGapSplitTest, GapsBecomeSpanBoundaries) {
  const struct Case {
    const char* name;
    std::u32string text;
    std::vector<Piece> pieces;
  } cases[] = {
      {"space between words", U"ab cd", {{U"ab", false, 0}, {U" ", false, 0}, {U"cd", false, 0}}},
      {"one tab", U"ab\tcd", {{U"ab", false, 0}, {U"cd", true, 1}}},
      {"two tabs", U"ab\t\tcd", {{U"ab", false, 0}, {U"cd", true, 2}}},
      {"tab then space", U"ab\t cd", {{U"ab", false, 0}, {U" ", true, 1}, {U"cd", false, 0}}},
      {"trailing tabs dropped", U"ab\t", {{U"ab", false, 0}}},
      {"no-break and ideographic spaces", U"a\u00A0b\u3000c",
       {{U"a", false, 0}, {U"\u00A0", false, 0}, {U"b", false, 0}, {U"\u3000", false, 0}, {U"c", false, 0}}},
  };
  for (const Case& c : cases) {
    auto text = paragraph_of({line_of({ocr_span(c.text, 0)})});
    split_docx_explicit_ocr_layout_gaps(&text);
    const auto& spans = text.lines[0].spans;
    ASSERT_EQ(spans.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(span_texts(text.lines[0])[i], c.pieces[i].text) << c.name << " piece " << i;
      EXPECT_EQ(spans[i].is_split_piece, c.pieces[i].tab_flag) << c.name << " piece " << i;
      EXPECT_EQ(spans[i].tab_count, c.pieces[i].tab_count) << c.name << " piece " << i;
      EXPECT_EQ(spans[i].char_count, static_cast<int>(c.pieces[i].text.size())) << c.name << " piece " << i;
    }
  }
}

// Glyphs are 5 wide from 10 on, so the pieces cover 10 to 20, 20 to 25 and 25 to 35. Line and
// paragraph shrink to their union, 10 to 35.
TEST(OcrGapSplitTest, PiecesGetTheirGlyphBoxesAndTheLineTheirUnion) {
  TextSpan span = ocr_span(U"ab cd", 10);
  auto text = paragraph_of({line_of({span})});
  text.lines[0].rect = {0, 0, 100, 10};  // stale: the split recomputes it
  split_docx_explicit_ocr_layout_gaps(&text);
  const auto& spans = text.lines[0].spans;
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].rect, (Rect{10, 0, 20, 10}));
  EXPECT_EQ(spans[1].rect, (Rect{20, 0, 25, 10}));
  EXPECT_EQ(spans[2].rect, (Rect{25, 0, 35, 10}));
  EXPECT_EQ(spans[2].text, "cd");
  EXPECT_EQ(text.lines[0].rect, (Rect{10, 0, 35, 10}));
  EXPECT_EQ(text.rect, (Rect{10, 0, 35, 10}));
}

// The native span keeps its tab as a character because it doesn't come from OCR. The OCR span that
// is nothing but a tab also stays whole, since cutting it would leave no piece.
TEST(OcrGapSplitTest, OnlyOcrSpansWithGapsAreCut) {
  TextSpan native = testing::text_span(U"ab\tcd", 0, 0, 10, 5);
  TextSpan only_tab = ocr_span(U"\t", 30);
  auto text = paragraph_of({line_of({native, only_tab})});
  const Rect line_box = text.lines[0].rect;
  split_docx_explicit_ocr_layout_gaps(&text);
  ASSERT_EQ(text.lines[0].spans.size(), 2u);
  EXPECT_EQ(text.lines[0].spans[0].chars.size(), 5u);
  EXPECT_EQ(text.lines[0].spans[1].chars.size(), 1u);
  EXPECT_EQ(text.lines[0].rect, line_box);
}

// The cut gives "ab", "cd", a space and "ef". The first piece stands for the start of the old
// span, so it keeps that span's overlays and its tab count of 3; copying the overlays to later
// pieces would repeat them.
TEST(OcrGapSplitTest, OnlyTheFirstPieceKeepsTheInlineOverlays) {
  TextSpan span = ocr_span(U"ab\tcd ef", 0);
  span.overlays.resize(1);
  span.is_split_piece = true;
  span.tab_count = 3;
  auto text = paragraph_of({line_of({span})});
  split_docx_explicit_ocr_layout_gaps(&text);
  const auto& spans = text.lines[0].spans;
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0].overlays.size(), 1u);
  EXPECT_TRUE(spans[0].is_split_piece);
  EXPECT_EQ(spans[0].tab_count, 3);
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_TRUE(spans[i].overlays.empty()) << i;
}

TEST(OcrGapSplitTest, OcrTabMarkedSpaceCountsAsATab) {
  TextSpan span = ocr_span(U"ab cd", 0);
  // Marks the space in "ab cd". It then vanishes like a tab, which gives two pieces instead of
  // three.
  span.chars[2].gap_mark = true;
  auto text = paragraph_of({line_of({span})});
  split_docx_explicit_ocr_layout_gaps(&text);
  ASSERT_EQ(text.lines[0].spans.size(), 2u);
  EXPECT_EQ(text.lines[0].spans[1].tab_count, 1);
}

// The oversized rectangle must shrink to the glyphs, 0 to 10, although the native span gives
// nothing to cut. A null paragraph is accepted as well.
TEST(OcrGapSplitTest, RectangleIsResetEvenWhenNothingIsCut) {
  auto text = paragraph_of({line_of({testing::text_span(U"ab", 0, 0, 10, 5)})});
  text.rect = {0, 0, 500, 500};
  split_docx_explicit_ocr_layout_gaps(&text);
  EXPECT_EQ(text.rect, (Rect{0, 0, 10, 10}));
  split_docx_explicit_ocr_layout_gaps(nullptr);
}

}  // namespace
}  // namespace morvent::core::ocr_gap_split
