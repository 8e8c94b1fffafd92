/*
 * Covers what happens to a text line after its spans are collected: choosing its direction,
 * ordering and pruning spans, splitting it at a band and reading its text. cleanup combines
 * several of these steps, since the direction it settles on decides whether spans are sorted by x
 * or by top. The order and capacity checks go together because reordering must also release spare
 * memory. Boxes and flags are often overwritten after the fixtures build a span or line, to create
 * states in which the parts disagree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/text_geometry.h"
#include "model/text_model.h"
#include "text_fixtures.h"

namespace nimbel::common {
namespace {

using test::line_of;
using test::span_of;

TextSpan oriented(Orientation orientation, Rect box, float rotation = 0.0f) {
  TextSpan span = span_of("x", box);
  span.orientation = orientation;
  span.rotation = rotation;
  return span;
}

TEST(LineDirectionTest, Vote) {
  struct Case {
    const char* name;
    TextLine line;
    bool horizontal;
  };
  const Rect square{0, 0, 10, 10};
  const Rect tall{0, 0, 10, 40};
  // Sets the line box and current direction by hand, so they can contradict the spans and show
  // which source decided the result.
  const auto with = [](TextLine line, Rect rect, bool current, float rotation = 0.0f) {
    line.rect = rect;
    line.horizontal = current;
    line.rotation = rotation;
    return line;
  };
  // One vote each way, and both boxes are square, so the spans cannot settle the direction.
  const TextLine tie =
      line_of({oriented(Orientation::kHorizontal, square), oriented(Orientation::kVertical, square)});
  // Sources are tried in turn: rotation of the line or of half its spans gives horizontal at once,
  // then the span votes count, then the aspect of the line box, and last the current value. Two
  // vertical spans against one horizontal thus beat a 100 x 10 line box.
  const Case cases[] = {
      {"rotated line", with(line_of({oriented(Orientation::kVertical, square)}), square, false, 0.3f), true},
      {"half the spans rotated",
       with(line_of(
                {oriented(Orientation::kVertical, square, 0.5f), oriented(Orientation::kVertical, square)}),
            square, false),
       true},
      {"vertical majority",
       with(line_of({oriented(Orientation::kVertical, square), oriented(Orientation::kVertical, square),
                     oriented(Orientation::kHorizontal, square)}),
            {0, 0, 100, 10}, true),
       false},
      {"unset orientation votes by aspect",
       with(line_of({oriented(Orientation::kUnset, tall)}), square, true), false},
      {"undecided aspect does not vote", with(line_of({oriented(Orientation::kUnset, square)}), tall, true),
       false},
      {"tie falls back to a wide line box", with(tie, {0, 0, 100, 10}, false), true},
      {"tie falls back to a tall line box", with(tie, {0, 0, 10, 100}, true), false},
      {"tie and square box keep false", with(tie, square, false), false},
      {"tie and square box keep true", with(tie, square, true), true},
      {"no spans and no box keep the value", with(TextLine{}, Rect{}, false), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_geometry::resolve_line_is_horizon(c.line), c.horizontal) << c.name;
  }
}

// Reordering never keeps spare capacity (it would hold memory for every line of a page), in
// order or not.
TEST(ApplyOrderTest, ReordersAndDropsSpareCapacity) {
  // Entry i of the order is the old index of the span that moves to place i: {1, 2, 0} gives b, c,
  // a. Read the other way round it would give c, a, b.
  const struct Case {
    const char* name;
    std::vector<std::size_t> order;
    std::vector<std::string> texts;
  } cases[] = {
      {"identity", {0, 1, 2}, {"a", "b", "c"}},
      {"reversed", {2, 1, 0}, {"c", "b", "a"}},
      {"rotated", {1, 2, 0}, {"b", "c", "a"}},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans;
    // Room for 8 with 3 spans used, so the capacity check below would fail if the identity order
    // returned early without shrinking.
    spans.reserve(8);
    for (const char* text : {"a", "b", "c"}) spans.push_back(span_of(text, {0, 0, 10, 10}));
    text_geometry::apply_order(spans, c.order);
    std::vector<std::string> texts;
    for (const TextSpan& span : spans) texts.push_back(span.text);
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_EQ(spans.capacity(), spans.size()) << c.name;
  }
}

// Two spans must go for different reasons: one has a valid box but no glyphs, the other has a
// glyph but an all-zero box. The line box is the union of the survivors, {20, 0, 30, 12} and {0,
// 2, 10, 10}, which gives {0, 0, 30, 12}.
TEST(LineCleanupTest, DropsDeadSpansOrdersTheRestAndSetsTheBox) {
  TextSpan no_glyphs;
  no_glyphs.rect = {0, 0, 5, 5};
  TextSpan invalid_box = span_of("z", {0, 0, 5, 5});
  invalid_box.rect = {};
  TextSpan unset = span_of("b", {20, 0, 30, 12});
  unset.orientation = Orientation::kUnset;
  unset.rotation = 0.0f;
  TextLine line = line_of({unset, no_glyphs, span_of("a", {0, 2, 10, 10}), invalid_box});
  // A nonzero mark shows that cleanup resets it.
  line.layout_mark = 5;
  line.cleanup(true);
  ASSERT_EQ(line.spans.size(), 2u);
  EXPECT_EQ(line.get_text(), "ab");
  EXPECT_EQ(line.spans[1].orientation, Orientation::kHorizontal);
  EXPECT_EQ(line.rect, (Rect{0, 0, 30, 12}));
  EXPECT_EQ(line.layout_mark, 0);
}

TEST(LineCleanupTest, OrdersSpansKeepsTiesAndDropsSpareCapacity) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::string text;
  };
  const Rect left{0, 0, 10, 10};
  const Rect right{20, 0, 30, 10};
  // Equal keys must keep their input order even when another span forces a real sort, as in the
  // last row, where a and b tie at 0 behind c at 20.
  const Case cases[] = {
      {"one span", {span_of("a", left)}, "a"},
      {"in order", {span_of("a", left), span_of("b", right)}, "ab"},
      {"out of order", {span_of("b", right), span_of("a", left)}, "ab"},
      {"tied keys keep their order", {span_of("y", left), span_of("x", left)}, "yx"},
      {"tie after a span out of order", {span_of("c", right), span_of("a", left), span_of("b", left)}, "abc"},
  };
  for (const Case& c : cases) {
    TextLine line = line_of(c.spans);
    line.spans.reserve(8);
    line.cleanup(true);
    EXPECT_EQ(line.get_text(), c.text) << c.name;
    EXPECT_EQ(line.spans.capacity(), line.spans.size()) << c.name;
  }
}

TEST(LineCleanupTest, SpanWithoutFiniteGlyphKeysFallsBackToItsLeftEdge) {
  TextSpan a = span_of("a", {0, 0, 10, 10});
  TextSpan b = span_of("b", {20, 0, 30, 10});
  // This is the span's only glyph, so no finite key is left. A NaN compares false with every
  // number and could not place the span between 0 and 40.
  b.chars[0].origin.x = NAN;  // its box still places it at 20
  TextSpan c = span_of("c", {40, 0, 50, 10});
  TextLine line = line_of({c, b, a});
  line.cleanup(true);
  EXPECT_EQ(line.get_text(), "abc");
}

TEST(LineCleanupTest, VerticalLineOrdersSpansByTop) {
  TextLine line = line_of(
      {oriented(Orientation::kVertical, {0, 20, 10, 30}), oriented(Orientation::kVertical, {0, 0, 10, 10})});
  // Both spans were built with the same text, so they are renamed here to make the order visible:
  // "2" has top 20 and "1" has top 0.
  line.spans[0].text = "2";
  line.spans[1].text = "1";
  line.cleanup(true);
  EXPECT_FALSE(line.horizontal);
  EXPECT_EQ(line.get_text(), "12");
}

TEST(LineSplitTest, BandCases) {
  struct Case {
    const char* name;
    float x0;
    float x1;
    bool split;
    std::vector<std::string> appended;
    std::string remaining;
  };
  // The pieces left of the last one are appended in reading order and the line itself keeps the
  // rightmost piece. Band 15 to 35 isolates b, so a and b are appended and c stays. When nothing
  // lies outside the band, or nothing inside it, the call returns false and changes neither the
  // line nor the output.
  const Case cases[] = {
      {"band covers the whole line", -5, 60, false, {}, "abc"},
      {"band outside the line", 60, 80, false, {}, "abc"},
      {"band in the middle", 15, 35, true, {"a", "b"}, "c"},
      {"band at the start", -5, 15, true, {"a"}, "bc"},
      {"band at the end", 35, 60, true, {"ab"}, "c"},
  };
  for (const Case& c : cases) {
    TextLine line =
        line_of({span_of("a", {0, 0, 10, 10}), span_of("b", {20, 0, 30, 10}), span_of("c", {40, 0, 50, 10})});
    std::vector<TextLine> out;
    EXPECT_EQ(line.split_x(c.x0, c.x1, &out), c.split) << c.name;
    std::vector<std::string> appended;
    for (const TextLine& piece : out) {
      appended.push_back(piece.get_text());
    }
    EXPECT_EQ(appended, c.appended) << c.name;
    EXPECT_EQ(line.get_text(), c.remaining) << c.name;
  }
}

TEST(LineSplitTest, SingleSpanLineIsNotSplit) {
  TextLine line = line_of({span_of("ab", {0, 0, 20, 10})});
  std::vector<TextLine> out;
  // The band lies inside the span's 0 to 20 extent; a split falls between spans and does not cut
  // one apart.
  EXPECT_FALSE(line.split_x(5, 8, &out));
  EXPECT_TRUE(out.empty());
}

TEST(LineTextTest, TextWideTextAndEmptiness) {
  TextSpan first = span_of("a", {0, 0, 10, 10});
  // The extra glyph has code 0 and is not added to the span's text. get_text therefore still gives
  // "ab", while get_wtext goes through the glyphs and keeps the NUL.
  first.chars.push_back(test::glyph(0, {10, 0, 12, 10}));
  TextLine line = line_of({first, span_of("b", {20, 0, 30, 10})});
  EXPECT_EQ(line.get_text(), "ab");
  EXPECT_EQ(line.get_wtext(), (std::wstring{L'a', L'\0', L'b'}));
  EXPECT_FALSE(line.empty());

  // Only the glyphs go; the span's text is still "a", so emptiness is judged by glyphs.
  line.spans[0].chars.clear();
  EXPECT_TRUE(line.empty()) << "the first span decides even when a later one has glyphs";
  EXPECT_TRUE(TextLine{}.empty());
}

}  // namespace
}  // namespace nimbel::common
