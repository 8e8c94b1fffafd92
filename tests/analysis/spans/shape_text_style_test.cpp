/*
 * Checks how the rectangles of links, fills and strokes become text styles. ShapeTextStyle changes
 * the given lines in place: it cuts a span where a shape covers part of it, then sets the link,
 * background or decoration fields on the covered piece. A shape with too little overlap in width
 * or height changes nothing, and with no shapes at all the pass does not touch the lines.
 */
#include "analysis/spans/shape_text_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"

namespace morvent::utils::shape_text_style {
namespace {

using nimbel::common::Color;
using nimbel::common::Fill;
using nimbel::common::Hyperlink;
using nimbel::common::ShapeType;
using nimbel::common::Stroke;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line;
using testing::text_span;

// One 10 pt line of 5 pt wide glyphs from x = 0.
std::vector<TextLine> one_line(const std::u32string& text) {
  TextSpan span = text_span(text, 0, 0, 10, 5);
  const nimbel::common::Rect box = span.rect;
  return {line({span}, box)};
}

// The order of the fields matters, since the tests fill them by position: fills, strokes, links.
struct Shapes {
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
  std::vector<Hyperlink> links;
};

std::vector<TextLine> styled(const std::u32string& text, Shapes shapes) {
  std::vector<TextLine> lines = one_line(text);
  ShapeTextStyle::parse_shapes_to_text_style(lines, shapes.fills, shapes.strokes, shapes.links);
  return lines;
}

Hyperlink internal_link(nimbel::common::Rect rect) {
  Hyperlink link;
  link.rect = rect;
  link.target_page = 2;
  link.target_point = {100.5f, 200.0f};
  return link;
}

TEST(ShapeTextStyleTest, LinkOverTheMiddleWordCutsTheSpanIntoThree) {
  // "one two six": "two " covers x 20..40 (the space's centre 37.5 lies within 3 pt of the
  // link's right edge 36).
  const std::vector<TextLine> lines =
      styled(U"one two six", {{}, {}, {internal_link({19, -1, 36, 11})}});
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<TextSpan>& spans = lines[0].spans;
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].text, "one ");
  EXPECT_EQ(spans[1].text, "two ");
  EXPECT_EQ(spans[2].text, "six");
  EXPECT_FALSE(spans[0].style.internal_link);
  EXPECT_TRUE(spans[1].style.internal_link);
  EXPECT_FALSE(spans[2].style.internal_link);
  // Built from the target page and point, 2 and (100.5, 200.0), with the trailing zeros dropped.
  EXPECT_EQ(spans[1].style.bookmark_link, "_bookmark_2_100.5_200");
  EXPECT_TRUE(spans[0].style.bookmark_link.empty());
  EXPECT_FALSE(spans[1].style.hyperlink);
  // After the cut the line box still spans all 11 glyphs: 11 x 5 = 55.
  const nimbel::common::Rect expected{0, 0, 55, 10};
  EXPECT_EQ(lines[0].rect, expected);
}

TEST(ShapeTextStyleTest, UriIsStoredAsItStands) {
  Hyperlink link;
  link.rect = {-1, -1, 60, 11};
  link.uri = "javascript:alert(1)";  // the writers decide which schemes they keep
  const std::vector<TextLine> lines = styled(U"click", {{}, {}, {link}});
  ASSERT_EQ(lines[0].spans.size(), 1u);
  // A link with a uri sets hyperlink and link_target, one with a target page sets internal_link
  // and bookmark_link, and neither sets the flag of the other.
  EXPECT_TRUE(lines[0].spans[0].style.hyperlink);
  EXPECT_FALSE(lines[0].spans[0].style.internal_link);
  EXPECT_EQ(lines[0].spans[0].style.link_target, "javascript:alert(1)");
}

TEST(ShapeTextStyleTest, HighlightOverTheWholeSpanColoursItsBackground) {
  const Color yellow{255, 255, 0, 255};
  // A 40 pt span under a fill 9 pt wider.
  const std::vector<TextLine> lines =
      styled(U"abcdefgh", {{{{-4.5f, -1, 44.5f, 11}, ShapeType::kHighlight, yellow}}, {}, {}});
  ASSERT_EQ(lines[0].spans.size(), 1u);
  // The fill hangs over by 4.5 pt at either end, and its edges outside the text must not cut the
  // span: all 8 glyphs stay together.
  EXPECT_EQ(lines[0].spans[0].chars.size(), 8u);
  EXPECT_TRUE(lines[0].spans[0].style.has_background);
  EXPECT_EQ(lines[0].spans[0].style.background_color, yellow);
}

TEST(ShapeTextStyleTest, StrokeKindsDecorateTheCoveredSpan) {
  const Color red{255, 0, 0, 255};
  struct Case {
    const char* name;
    std::u32string text;
    ShapeType kind;
    bool doubled;
    bool underline;
    bool strike;
    bool overline;
  };
  // Each decorating kind writes its own flag and colour, and doubled adds to the flag of that
  // kind. One U+0005 or U+0006 among the four glyphs keeps the whole span undecorated.
  const Case cases[] = {
      {"underline", U"abcd", ShapeType::kUnderline, false, true, false, false},
      {"double underline", U"abcd", ShapeType::kUnderline, true, true, false, false},
      {"strike-out", U"abcd", ShapeType::kStrikeOut, false, false, true, false},
      {"double strike-out", U"abcd", ShapeType::kStrikeOut, true, false, true, false},
      {"squiggly marks an overline", U"abcd", ShapeType::kSquiggly, false, false, false, true},
      {"other kinds do nothing", U"abcd", ShapeType::kLineOrSquare, false, false, false, false},
      {"U+0005 bars decoration", U"ab\u0005d", ShapeType::kUnderline, false, false, false, false},
      {"U+0006 bars decoration", U"ab\u0006d", ShapeType::kStrikeOut, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stroke stroke;
    stroke.rect = {-1, -1, 21, 11};
    stroke.type = c.kind;
    stroke.color = red;
    stroke.doubled = c.doubled;
    // The style is copied, because the lines it comes from are a temporary that ends with this
    // statement.
    const nimbel::common::Style style = styled(c.text, {{}, {stroke}, {}})[0].spans[0].style;
    EXPECT_EQ(style.underline, c.underline);
    EXPECT_EQ(style.double_underline, c.underline && c.doubled);
    EXPECT_EQ(style.strike_through, c.strike);
    EXPECT_EQ(style.double_strike, c.strike && c.doubled);
    EXPECT_EQ(style.overline, c.overline);
    // Fields of the kinds not drawn must keep the default colour, so red in the wrong field fails.
    EXPECT_EQ(style.underline_color, c.underline ? red : Color{});
    EXPECT_EQ(style.decoration_color, c.strike ? red : Color{});
    EXPECT_EQ(style.overline_color, c.overline ? red : Color{});
  }
}

TEST(ShapeTextStyleTest, BlankPieceJoinsTheCoveredPiece) {
  // "  ab": the link covers "ab" (x 10..20); the two spaces left of it stay with "ab", and the
  // span, then covered as a whole, is linked.
  const std::vector<TextLine> lines = styled(U"  ab", {{}, {}, {internal_link({9, -1, 21, 11})}});
  ASSERT_EQ(lines[0].spans.size(), 1u);
  EXPECT_EQ(lines[0].spans[0].chars.size(), 4u);
  // Had the cut been kept, the first span would be the two blanks and carry no link.
  EXPECT_TRUE(lines[0].spans[0].style.internal_link);
}

TEST(ShapeTextStyleTest, OverlapOfThreePointsOrLessChangesNothing) {
  // The fill reaches 3 pt into the span's right end.
  const std::vector<TextLine> lines =
      styled(U"abcd", {{{{17, -1, 30, 11}, ShapeType::kHighlight, {}}}, {}, {}});
  // An overlap of 20 - 17 = 3 pt is exactly the limit, which must be exceeded, so the span is
  // neither cut nor coloured.
  ASSERT_EQ(lines[0].spans.size(), 1u);
  EXPECT_EQ(lines[0].spans[0].chars.size(), 4u);
  EXPECT_FALSE(lines[0].spans[0].style.has_background);
}

// The fill spans the full width, but from y 8 to 12 it covers 2 of the span's 10 pt of height.
TEST(ShapeTextStyleTest, ShapeOverLessThanHalfTheSpanHeightStylesNothing) {
  const std::vector<TextLine> lines =
      styled(U"abcd", {{{{-1, 8, 21, 12}, ShapeType::kHighlight, {}}}, {}, {}});
  ASSERT_EQ(lines[0].spans.size(), 1u);
  EXPECT_FALSE(lines[0].spans[0].style.has_background);
}

TEST(ShapeTextStyleTest, WithoutShapesTheLinesAreNotEvenSorted) {
  TextSpan right = text_span(U"cd", 20, 0, 10, 5);
  TextSpan left = text_span(U"ab", 0, 0, 10, 5);
  // A box that fits neither span. Had the pass run on, sorting would put "ab" first and a
  // refreshed box would be 0, 0, 30, 10.
  const nimbel::common::Rect stale{1, 2, 3, 4};
  std::vector<TextLine> lines = {line({right, left}, stale)};
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
  std::vector<Hyperlink> links;
  ShapeTextStyle::parse_shapes_to_text_style(lines, fills, strokes, links);
  EXPECT_EQ(lines[0].spans[0].rect.left, 20.0f);
  EXPECT_EQ(lines[0].rect, stale);
}

}  // namespace
}  // namespace morvent::utils::shape_text_style
