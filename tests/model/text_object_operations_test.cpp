/*
 * Exercises the operations that rearrange a text block: cleanup, merge, removal of glyphs by area,
 * the range of source orders and the reading of its text. Blocks are built from small boxes whose
 * coordinates decide the result, and most outcomes are read back through get_text, which shows the
 * order of lines and which of them were joined. Cleanup works on a block in place, and merge also
 * empties the block it takes from, so the table tests build or copy their blocks afresh for each
 * case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/text_object.h"
#include "text_fixtures.h"

namespace nimbel::common {
namespace {

using test::glyph;
using test::line_of;
using test::span_of;

// The orientation is only a mark on the span: the glyph boxes still run left to right, also in a
// vertical line.
TextLine text_line(const std::string& text, Rect box, Orientation orientation = Orientation::kHorizontal) {
  TextSpan span = span_of(text, box);
  span.orientation = orientation;
  return line_of({span});
}

// The rectangle is taken as given and not computed from the lines. Left out, it is all zero, which
// merge treats as an invalid block.
TextObject block_of(std::vector<TextLine> lines, Rect rect = {}) {
  TextObject block;
  block.lines = std::move(lines);
  block.rect = rect;
  return block;
}

TEST(TextObjectCleanupTest, OrdersAndJoinsLines) {
  struct Case {
    const char* name;
    TextObject block;
    bool limit_gap;
    std::string text;  // lines separated by "\n"
  };
  TextLine barrier = text_line("A", {0, 0, 50, 10});
  barrier.spans[0].style.join_barrier = true;
  const Case cases[] = {
      {"two lines on one row join left then right",
       block_of({text_line("B", {60, 0, 110, 10}), text_line("A", {0, 0, 50, 10})}), true, "AB\n"},
      {"rows top to bottom", block_of({text_line("2", {0, 20, 50, 30}), text_line("1", {0, 0, 50, 10})}),
       true, "1\n2\n"},
      {"two rows kept apart by the gap limit, each left to right",
       block_of({text_line("D", {170, 20, 220, 30}), text_line("C", {0, 21, 50, 31}),
                 text_line("B", {170, 0, 220, 10}), text_line("A", {0, 1, 50, 11})}),
       true, "A\nB\nC\nD\n"},
      {"gap of 120 with limit stays apart",
       block_of({text_line("A", {0, 0, 50, 10}), text_line("B", {170, 0, 220, 10})}), true, "A\nB\n"},
      {"gap of 120 without limit joins",
       block_of({text_line("A", {0, 0, 50, 10}), text_line("B", {170, 0, 220, 10})}), false, "AB\n"},
      {"join barrier on the earlier line", block_of({barrier, text_line("B", {60, 0, 110, 10})}), true,
       "A\nB\n"},
      {"vertical block orders columns right to left",
       block_of({text_line("A", {0, 0, 10, 100}, Orientation::kVertical),
                 text_line("B", {20, 0, 30, 100}, Orientation::kVertical)}),
       true, "B\nA\n"},
      {"mixed block in a tall box is vertical",
       block_of({text_line("H", {0, 0, 50, 10}), text_line("V", {60, 20, 70, 120}, Orientation::kVertical)},
                {0, 0, 100, 300}),
       true, "V\nH\n"},
      {"mixed block in a wide box is horizontal",
       block_of({text_line("V", {60, 20, 70, 120}, Orientation::kVertical), text_line("H", {0, 0, 50, 10})},
                {0, 0, 300, 100}),
       true, "H\nV\n"},
      {"dead lines dropped", block_of({TextLine{}, text_line("A", {0, 0, 50, 10})}), true, "A\n"},
  };
  for (const Case& c : cases) {
    // The cases are const and cleanup rewrites the block, so it works on a copy.
    TextObject block = c.block;
    block.cleanup(c.limit_gap);
    EXPECT_EQ(block.get_text(true), c.text) << c.name;
  }
}

TEST(TextObjectCleanupTest, WholeRowCollapsesIntoOneLineAndBoxFollows) {
  // The row arrives as C, A, B with gaps of 10 and has to be sorted before it is joined; all three
  // must end up in one line, not just the first pair. D, on its own row, stretches the block's box
  // down to 30.
  TextObject block = block_of({text_line("C", {120, 0, 170, 10}), text_line("A", {0, 0, 50, 10}),
                               text_line("B", {60, 0, 110, 10}), text_line("D", {0, 20, 50, 30})});
  block.cleanup(true);
  ASSERT_EQ(block.lines.size(), 2u);
  EXPECT_EQ(block.lines[0].get_text(), "ABC");
  EXPECT_EQ(block.lines[0].rect, (Rect{0, 0, 170, 10}));
  EXPECT_EQ(block.rect, (Rect{0, 0, 170, 30}));
}

TEST(TextObjectCleanupTest, LineSpacingTakesTheLargestPositiveLineHeight) {
  TextObject block = block_of({text_line("A", {0, 0, 50, 10}), text_line("B", {0, 20, 50, 30})});
  // A spacing set beforehand survives as long as no line has a height of its own.
  block.line_spacing = 7;
  block.cleanup(true);
  EXPECT_EQ(block.line_spacing, 7.0f) << "all line heights 0";

  block.lines[0].spans[0].style.line_height = 12;
  block.lines[1].spans[0].style.line_height = 14;
  // The largest height wins: 12 and 14 give 14, not the mean of 13. The lines lie on different
  // rows, so the first cleanup left both in place and the indices above still hold.
  block.cleanup(true);
  EXPECT_EQ(block.line_spacing, 14.0f);
}

TEST(TextObjectMergeTest, InvalidTargetExchangesLines) {
  TextObject target = block_of({text_line("T", {0, 0, 50, 10})});  // zero rect
  TextObject other =
      block_of({text_line("X", {0, 0, 50, 10}), text_line("Y", {0, 20, 50, 30})}, {0, 0, 50, 30});
  // Validity goes by the rectangle, not by the lines: T is dropped although the target holds it,
  // and no join with X on the same row is tried.
  target.merge(&other, true);
  EXPECT_EQ(target.get_text(true), "X\nY\n");
  EXPECT_EQ(target.rect, (Rect{0, 0, 50, 30}));
  EXPECT_TRUE(other.lines.empty());
  EXPECT_EQ(other.rect, Rect{});
}

TEST(TextObjectMergeTest, ByLineJoinsOnlyMatchingLines) {
  struct Case {
    const char* name;
    TextLine incoming;
    bool by_line;
    std::string text;
  };
  TextLine slightly_rotated = text_line("B", {60, 0, 110, 10});
  // Rotations may differ by up to about 0.001 for lines to join: 0.01 is over that and 0.0009 is
  // under it.
  slightly_rotated.rotation = 0.01f;
  TextLine within_tolerance = text_line("B", {60, 0, 110, 10});
  within_tolerance.rotation = 0.0009f;
  const Case cases[] = {
      {"same row joins", text_line("B", {60, 0, 110, 10}), true, "AB\n"},
      {"without by_line appended", text_line("B", {60, 0, 110, 10}), false, "A\nB\n"},
      {"another row appended", text_line("B", {0, 20, 50, 30}), true, "A\nB\n"},
      {"rotation differs by 0.01", slightly_rotated, true, "A\nB\n"},
      {"rotation within 0.001", within_tolerance, true, "AB\n"},
      {"other direction appended", text_line("B", {60, 0, 70, 10}, Orientation::kVertical), true, "A\nB\n"},
  };
  for (const Case& c : cases) {
    // The target needs its rectangle here; with a zero one, merge would replace A instead of
    // joining or appending.
    TextObject target = block_of({text_line("A", {0, 0, 50, 10})}, {0, 0, 50, 10});
    TextObject other = block_of({c.incoming});
    target.merge(&other, c.by_line);
    EXPECT_EQ(target.get_text(true), c.text) << c.name;
    // The source block gives up its lines whether they were joined or appended, so a caller must
    // not expect to find them there afterwards.
    EXPECT_TRUE(other.lines.empty()) << c.name;
  }
}

TEST(TextObjectMergeTest, MergingABlockIntoItselfChangesNothing) {
  TextObject block = block_of({text_line("A", {0, 0, 50, 10})}, {0, 0, 50, 10});
  // A merge empties its source, so without special treatment the block would lose its own line
  // here.
  block.merge(&block, false);
  EXPECT_EQ(block.get_text(false), "A");
}

TEST(TextObjectRemoveCharsTest, RemovesGlyphsWhoseCentreLiesInside) {
  TextSpan edge_span;
  edge_span.chars = {glyph('a', {0, 0, 10, 10}), glyph('b', {10, 0, 20, 10})};  // centres 5 and 15
  edge_span.rect = {0, 0, 20, 10};
  TextObject block = block_of({line_of({edge_span}), text_line("cd", {30, 0, 50, 10})}, {0, 0, 50, 10});

  // A centre on the edge counts as inside: b at 15 goes, a at 5 stays. The centres of c and d are
  // 35 and 45, so their span is left without glyphs and disappears, while the remaining span's box
  // shrinks to a's glyph.
  block.remove_chars_in_rect({15, 0, 60, 10});  // edge at b's centre; covers all of "cd"
  ASSERT_EQ(block.lines[0].spans.size(), 1u);
  EXPECT_EQ(test::code_points(block.lines[0].spans[0].chars), (std::vector<uint32_t>{'a'}));
  EXPECT_EQ(block.lines[0].spans[0].rect, (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(block.lines[1].spans.empty());
  EXPECT_EQ(block.lines.size(), 2u) << "lines are left for the caller's cleanup";

  block.remove_chars_in_rect({});  // invalid area: nothing happens
  EXPECT_EQ(block.lines[0].spans.size(), 1u);
  EXPECT_FALSE(block.is_no_chars());
  // Removes the last glyph. The block then counts as having no characters, although its emptied
  // lines were never cleaned up.
  block.remove_chars_in_rect({0, 0, 10, 10});
  EXPECT_TRUE(block.is_no_chars());
}

TEST(TextObjectPaintOrderTest, RangeOfSourceOrders) {
  // Sets both the object id and the order; a glyph made by the fixture alone has neither and
  // stands for one without a source.
  const auto sourced = [](uint32_t cp, int32_t order) {
    Char c = glyph(cp, {0, 0, 5, 5});
    c.source_object_id = 1;
    c.source_order = order;
    return c;
  };
  struct Case {
    const char* name;
    std::vector<Char> glyphs;
    bool valid;
    int32_t min;
    int32_t max;
  };
  // Orders 7 and 3 give the range 3 to 7. One visible glyph without a source makes the whole range
  // invalid, with both ends at -1. Blanks and code point 0 are passed over, but they cannot make a
  // block valid by themselves.
  const Case cases[] = {
      {"two sources and a free no-break space",
       {sourced('a', 7), sourced('b', 3), glyph(0xA0, {0, 0, 5, 5})},
       true,
       3,
       7},
      {"a letter without source",
       {sourced('a', 7), sourced('b', 3), glyph('c', {0, 0, 5, 5})},
       false,
       -1,
       -1},
      {"code point 0 skipped", {sourced('a', 4), glyph(0, {0, 0, 5, 5})}, true, 4, 4},
      {"only whitespace", {glyph(0x3000, {0, 0, 5, 5})}, false, -1, -1},
  };
  for (const Case& c : cases) {
    TextSpan span;
    span.chars = c.glyphs;
    TextObject block = block_of({line_of({span})});
    block.recompute_source_paint_order();
    EXPECT_EQ(block.source_order_valid, c.valid) << c.name;
    EXPECT_EQ(block.min_source_order, c.min) << c.name;
    EXPECT_EQ(block.max_source_order, c.max) << c.name;
  }

  // Text without glyphs cannot be traced to a source, so it spoils the range even beside a span
  // that has one.
  TextSpan text_only;
  text_only.text = "x";
  TextSpan sourced_span;
  sourced_span.chars = {sourced('a', 2)};
  TextObject block = block_of({line_of({sourced_span, text_only})});
  block.recompute_source_paint_order();
  EXPECT_FALSE(block.source_order_valid) << "a span with text but no glyphs";

  TextObject empty;
  // Set beforehand to show that an old result is cleared and not kept when there is nothing to
  // examine.
  empty.source_order_valid = true;
  empty.recompute_source_paint_order();
  EXPECT_FALSE(empty.source_order_valid);
  EXPECT_EQ(empty.min_source_order, -1);
}

TEST(TextObjectTextTest, GetTextWithAndWithoutNewlines) {
  const TextObject block = block_of({line_of({span_of("Xy", {0, 0, 50, 10}), span_of("z", {60, 0, 70, 10})}),
                                      text_line("Y", {0, 20, 50, 30})});
  // Spans are joined with nothing between them, even across the gap from 50 to 60. The newline
  // follows every line, the last one included, so a block without lines gives an empty string.
  EXPECT_EQ(block.get_text(true), "Xyz\nY\n");
  EXPECT_EQ(block.get_text(false), "XyzY");
  EXPECT_EQ(block.get_wtext(true), L"Xyz\nY\n");
  EXPECT_EQ(block.get_wtext(false), L"XyzY");
  EXPECT_EQ(TextObject{}.get_text(true), "");
  EXPECT_TRUE(TextObject{}.is_no_chars());
}

}  // namespace
}  // namespace nimbel::common
