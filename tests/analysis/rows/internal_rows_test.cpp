/*
 * Checks the splitters that cut one text span into several when its glyphs do not belong to a
 * single line: glyphs on separate rows, parallel rotated lines, and one oversized glyph at an end.
 * Spans are laid out glyph by glyph with the row builders and the texts of the pieces are
 * compared. A splitter that finds nothing to cut returns an empty list, not the span itself. The
 * last test runs the function that applies the splitters to a whole list and puts the pieces in
 * the place of the span they came from.
 */
#include "analysis/rows/internal_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/rows/oversize_edge_split.h"
#include "analysis/rows/rotated_line_split.h"
#include "analysis/rows/row_builders.h"
#include "analysis/rows/visual_row_split.h"

namespace morvent::utils::internal_rows {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using testing::joined;
using testing::placed;
using testing::span_of;
using testing::texts;
using testing::word;

// Comparisons with NaN are false, so a character at such a position cannot be put on a row by
// comparing distances.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The sum holds the row's centre and the count is 1, so their quotient, the mean axis, is exactly
// that centre. Two visible glyphs is the default because a row with a single one does not count as
// a line of its own.
SpanVisualRow row(float top, float bottom, int visible = 2) {
  SpanVisualRow r;
  r.bounds = {0.0f, top, 20.0f, bottom};
  r.axis_sum = (top + bottom) * 0.5f;
  r.axis_count = 1;
  r.visible_count = visible;
  return r;
}

TEST(VisualRowSplit, SeparateLinesNeedDistantCentresAndLittleOverlap) {
  struct Case {
    const char* name;
    SpanVisualRow a;
    SpanVisualRow b;
    bool separate;
  };
  // With a height H of 10 the centres must be at least about 6.5 apart. The third and fourth cases
  // both have centres 8 apart, so overlap alone decides between them: 4 of 12 is accepted, 12 of
  // 20 is not. The last case repeats the distance of the first and fails only because one row has
  // a single glyph.
  const Case cases[] = {
      {"centres 100 and 112, no overlap", row(95, 105), row(107, 117), true},
      {"centres 100 and 106: under 0.65 H", row(95, 105), row(101, 111), false},
      {"centres 100 and 108, overlap 4 of 12", row(94, 106), row(102, 114), true},
      {"overlap half the height", row(90, 110), row(98, 118), false},
      {"one-glyph row", row(95, 105, 1), row(107, 117), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rows_are_separate_visual_lines(c.a, c.b, 10.0f), c.separate) << c.name;
  }
}

TEST(VisualRowSplit, SpanIsCutOnlyWhereItsGlyphsStandOnSeparateRows) {
  struct Case {
    const char* name;
    std::vector<Char> chars;
    std::vector<std::string> pieces;  // empty: not cut
  };
  // The pair centred at 100 and 106 fills a box from 95 to 111, which is 1.6 times the median
  // height 10 and so passes the size limit of 1.55; it stays whole because the centres are only 6
  // apart. In the case with a one-glyph row in the middle, the outer rows are 24 apart, yet the
  // span is still not cut.
  const Case cases[] = {
      {"rows centred at 100 and 112",
       joined(word("ab", 0, 95, 10), word("cd", 20, 107, 10)),
       {"ab", "cd"}},
      {"rows centred at 100 and 106", joined(word("ab", 0, 95, 10), word("cd", 20, 101, 10)), {}},
      {"three rows",
       joined(joined(word("ab", 0, 95, 10), word("cd", 0, 107, 10)), word("ef", 0, 119, 10)),
       {"ab", "cd", "ef"}},
      {"rows apart only through a one-glyph row",
       joined(joined(word("ab", 0, 95, 10), word("c", 0, 107, 10)), word("de", 0, 119, 10)),
       {}},
      {"three characters", joined(word("ab", 0, 95, 10), word("c", 20, 107, 10)), {}},
      // Glyph heights 10, 10, 16, 16: the median is the upper middle one, 16, and the box must
      // be more than 1.55 times it (24.8) to hold rows.
      {"box 24 high over median 16", joined(word("ab", 0, 95, 10), word("cd", 20, 103, 16)), {}},
      {"box 25 high over median 16", joined(word("ab", 0, 95, 10), word("cd", 20, 104, 16)),
       {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts(split_span_by_internal_visual_rows(span_of(c.chars))), c.pieces) << c.name;
  }
}

TEST(VisualRowSplit, CharacterWithoutRowAxisJoinsTheTopRow) {
  // The box and the baseline are both taken away, which leaves nothing to derive a row from. The
  // character must still turn up in a piece, or the split would lose text.
  Char space = placed(' ', 0, 0, 0);
  space.box = Rect{};
  space.origin.y = kNaN;
  std::vector<Char> chars = word("ab", 0, 95, 10);
  chars.push_back(space);
  chars = joined(chars, word("cd", 0, 107, 10));
  const std::vector<TextSpan> pieces = split_span_by_internal_visual_rows(span_of(chars));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].chars.size(), 3u);
  EXPECT_NE(pieces[0].text.find(' '), std::string::npos);
  EXPECT_EQ(pieces[1].text, "cd");
}

TEST(VisualRowSplit, VerticalSpanIsCutOnlyIntoRowsOfTheirOwnTextObjects) {
  struct Case {
    const char* name;
    uint32_t second_id;
    bool cut;
  };
  // Both cases have the same geometry, with rows centred at 100 and 112, and differ only in the
  // source object of the second word. Glyphs of a genuine vertical line also stand below each
  // other, so distance is not enough to cut one. Once cut, the pieces are rows and their
  // orientation changes to horizontal.
  const Case cases[] = {{"own objects", 8, true}, {"one object", 7, false}};
  for (const Case& c : cases) {
    TextSpan span = span_of(
        joined(word("abc", 0, 95, 10, 5, 7, 1), word("def", 0, 107, 10, 5, c.second_id, 10)));
    span.orientation = Orientation::kVertical;
    const std::vector<TextSpan> pieces = split_span_by_internal_visual_rows(span);
    ASSERT_EQ(pieces.size(), c.cut ? 2u : 0u) << c.name;
    for (const TextSpan& piece : pieces) EXPECT_EQ(piece.orientation, Orientation::kHorizontal);
  }
}

// A character of a span rotated by `angle`, at `along` on the line `across` from the axis.
Char rotated_char(uint32_t code_point, float angle, float along, float across) {
  // This turns (along, across) by the angle with y growing downwards; x * sin + y * cos gives
  // `across` back, which is the value that is constant on one line. The box stays upright, 5 wide
  // and centred on the origin, with its bottom at the origin's y.
  const float x = along * std::cos(angle) + across * std::sin(angle);
  const float y = -along * std::sin(angle) + across * std::cos(angle);
  Char c = placed(code_point, x - 2.5f, y - 10.0f, 10.0f);
  c.origin = {x, y};
  return c;
}

TEST(RotatedLineSplit, ParallelLinesBecomePiecesAndNoCharacterIsLost) {
  constexpr float kAngle = 0.5f;
  std::vector<Char> chars;
  // The glyphs of the two lines alternate in the list, so storage order cannot separate them.
  // Along one line y changes by 24 * sin(0.5), about 11.5, while the lines lie 20 apart across the
  // angle, beyond the limit of 1.1 * 10 = 11.
  for (int i = 0; i < 4; ++i) {
    chars.push_back(rotated_char('a' + i, kAngle, 100.0f + 8.0f * i, 200.0f));
    chars.push_back(rotated_char('e' + i, kAngle, 100.0f + 8.0f * i, 220.0f));
  }
  // A character with no usable position cannot be projected; it goes to the first piece, so that
  // the sizes of the pieces still add up to 9.
  Char lost = placed('z', 0, 0, 0);
  lost.origin = {kNaN, kNaN};
  lost.box = {kNaN, kNaN, kNaN, kNaN};
  lost.keep = true;
  chars.push_back(lost);
  TextSpan span = span_of(chars);
  span.rotation = kAngle;
  const std::vector<TextSpan> pieces = split_rotated_span_by_projected_lines(span);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].chars.size() + pieces[1].chars.size(), chars.size());
  EXPECT_NE(pieces[0].text.find('z'), std::string::npos);
  EXPECT_NE(pieces[0].text.find('a'), std::string::npos);
  EXPECT_NE(pieces[1].text.find('e'), std::string::npos);
  for (const TextSpan& piece : pieces) EXPECT_FLOAT_EQ(piece.rotation, kAngle);

  // Every second glyph is shifted by 9 across the line, which is under the limit of 11, so the
  // glyphs count as one line with uneven baselines.
  std::vector<Char> one_line;
  for (int i = 0; i < 4; ++i)
    one_line.push_back(rotated_char('a' + i, kAngle, 100.0f + 8.0f * i, 200.0f + (i % 2) * 9.0f));
  TextSpan close = span_of(one_line);
  close.rotation = kAngle;
  EXPECT_TRUE(split_rotated_span_by_projected_lines(close).empty()) << "within 1.1 H";
}

TEST(OversizeEdgeSplit, OneTallGlyphAtEitherEndIsSplitOff) {
  struct Case {
    const char* name;
    std::vector<Char> chars;
    std::vector<std::string> pieces;
  };
  // The limit is 1.8 times the median height, and reaching it is not enough: 18 over a median of
  // 10 stays whole. The tall glyph has to be the first or last visible one, and the only tall one.
  // A space in front of it does not hide it, but moves to the other piece, which is why "D" comes
  // before " ab".
  const Case cases[] = {
      {"leading initial", joined(word("D", 0, 80, 30), word("rop", 5, 100, 10)), {"D", "rop"}},
      {"trailing", joined(word("ab", 0, 100, 10), word("Z", 10, 80, 30)), {"ab", "Z"}},
      {"leading after a space",
       joined(joined(word(" ", 0, 100, 10), word("D", 5, 80, 30)), word("ab", 10, 100, 10)),
       {"D", " ab"}},
      {"in the middle",
       joined(joined(word("a", 0, 100, 10), word("D", 5, 80, 30)), word("b", 10, 100, 10)),
       {}},
      {"two tall glyphs", joined(word("DE", 0, 80, 30), word("abc", 10, 100, 10)), {}},
      {"not quite 1.8 times", joined(word("D", 0, 83, 18), word("abc", 5, 91, 10)), {}},
      // The median height, not the lowest one, sets the limit.
      {"leading initial, a low full stop",
       joined(word("D", 0, 80, 30), joined(word("rop", 5, 100, 10), word(".", 20, 108, 2))),
       {"D", "rop."}},
      {"a low full stop, no tall glyph",
       joined(word("ab", 0, 100, 10), joined(word("c", 10, 98, 12), word(".", 15, 108, 2))),
       {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts(split_oversize_edge_char(span_of(c.chars))), c.pieces) << c.name;
  }
}

TEST(InternalRows, EachSpanIsReplacedByThePiecesOfTheFirstSplitterThatCutsIt) {
  // The third span shows the hand-over between splitters: its "D" is a row of one glyph, so the
  // row split leaves it alone, and the oversize split then cuts it at 30 against a median of 10.
  std::vector<TextSpan> spans = {
      span_of(word("one", 0, 10, 10)),
      span_of(joined(word("ab", 0, 95, 10), word("cd", 20, 107, 10))),
      span_of(joined(word("D", 0, 180, 30), word("rop", 5, 200, 10))),
  };
  split_spans_by_internal_visual_rows(spans);
  EXPECT_EQ(texts(spans), (std::vector<std::string>{"one", "ab", "cd", "D", "rop"}));
}

}  // namespace
}  // namespace morvent::utils::internal_rows
