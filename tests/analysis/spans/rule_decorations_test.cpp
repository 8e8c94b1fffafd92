/*
 * Runs the matchers of RuleDecorations on hand-built text lines and checks which drawn rules turn
 * into underline or strike-out strokes and which filled boxes turn into highlights. The helpers
 * build one line, hand over the paths and collect what the call leaves behind. The page pass and
 * the fill pass shorten the path list they get: a path that became a decoration is removed and
 * reported to a sink, a refused one stays. The group pass yields strokes alone. Coordinates are in
 * points, with y growing downwards.
 */
#include "analysis/spans/rule_decorations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::rule_decorations {
namespace {

using base::PathConsumptionReason;
using nimbel::common::Color;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;
using nimbel::common::Stroke;
using nimbel::common::TextLine;
using test::rule;

// Passed to the stroke matchers as the reach below a line's box: with the box ending at y 10, a
// rule at 11 is taken and one at 12.5 is refused.
constexpr float kUnderlineExtent = 2.0f;

// A 10 pt line over x 0..100, y 0..10.
std::vector<TextLine> text_line() {
  nimbel::common::TextSpan span = testing::text_span(U"abcdefghij", 0, 0, 10, 10);
  return {testing::line({span}, span.rect)};
}

struct Outcome {
  std::vector<Stroke> strokes;
  std::vector<PathObject> paths;
  std::vector<PathConsumptionReason> reported;
};

// The path list is both input and output, so it is moved into the result before the call and holds
// the unused paths afterwards.
Outcome match_page(std::vector<PathObject> paths) {
  Outcome out;
  out.paths = std::move(paths);
  RuleDecorations::match_path_stroke_new(
      text_line(), out.strokes, out.paths, kUnderlineExtent,
      [&out](const PathObject&, PathConsumptionReason reason) { out.reported.push_back(reason); });
  return out;
}

// Wraps the path in a group of one. The groups go in as a temporary list, so whether the pass used
// the path shows in the strokes alone.
std::vector<Stroke> match_groups(const PathObject& path) {
  std::vector<Stroke> strokes;
  PathGroup group;
  group.paths = {path};
  RuleDecorations::match_path_stroke(text_line(), strokes, {group}, kUnderlineExtent);
  return strokes;
}

TEST(RuleDecorationsTest, RuleBelowTheLineBecomesAnUnderlineAndLeavesThePage) {
  const Color blue{0, 0, 255, 255};
  const Outcome out = match_page({rule(0, 11, 100, 11, 0.5f, blue)});
  ASSERT_EQ(out.strokes.size(), 1u);
  const Stroke& stroke = out.strokes[0];
  EXPECT_EQ(stroke.type, ShapeType::kUnderline);
  const nimbel::common::Rect expected{0, 0, 100, 10};  // the rule's extent, the line's height
  EXPECT_EQ(stroke.rect, expected);
  EXPECT_EQ(stroke.color, blue);
  EXPECT_EQ(stroke.thickness, 0.5f);
  EXPECT_EQ(stroke.start.x, 0.0f);
  EXPECT_EQ(stroke.end.x, 100.0f);
  EXPECT_EQ(stroke.start.y, 11.0f);
  EXPECT_TRUE(out.paths.empty());
  ASSERT_EQ(out.reported.size(), 1u);
  EXPECT_EQ(out.reported[0], PathConsumptionReason::kTextDecoration);
}

TEST(RuleDecorationsTest, RuleDrawnRightToLeftStartsAtItsLeftEnd) {
  PathObject path = rule(0, 11, 100, 11, 0.5f);
  // Turns the drawing direction round. The stroke must still run from 0 to 100, so its ends cannot
  // be copied from the commands in drawing order.
  path.commands = {test::move_to(100, 11), test::line_to(0, 11)};
  const Outcome out = match_page({path});
  ASSERT_EQ(out.strokes.size(), 1u);
  EXPECT_EQ(out.strokes[0].start.x, 0.0f);
  EXPECT_EQ(out.strokes[0].end.x, 100.0f);
}

TEST(RuleDecorationsTest, PlacementThicknessAndCoverageDecide) {
  // An empty optional means that the pass must make no stroke. The two passes have separate
  // expectations because they ask for different shares of a short rule: with 10 of 15 pt on the
  // line (0.67) the page pass makes an underline and the group pass does not.
  struct Case {
    const char* name;
    PathObject path;
    std::optional<ShapeType> page_pass;
    std::optional<ShapeType> group_pass;
  };
  // The same 10 of 15 pt are enough for the page pass under the line but not through it, so a
  // strike-out needs a larger share than an underline.
  const Case cases[] = {
      {"through the middle", rule(0, 5, 100, 5, 0.5f), ShapeType::kStrikeOut,
       ShapeType::kStrikeOut},
      {"through the middle but 4 pt thick", rule(0, 5, 100, 5, 4.0f), std::nullopt, std::nullopt},
      // 15 pt from x = -5: 10 pt on the line, 0.6 x 15 = 9 <= 10 < 0.75 x 15.
      {"short rule under the line start", rule(-5, 11, 10, 11, 0.5f), ShapeType::kUnderline,
       std::nullopt},
      {"short rule through the line start", rule(-5, 5, 10, 5, 0.5f), std::nullopt, std::nullopt},
      {"more than 2 pt below the line", rule(0, 12.5f, 100, 12.5f, 0.5f), std::nullopt,
       std::nullopt},
      // 100 pt of which 90 lie within the line.
      {"long rule mostly beside the line", rule(10, 11, 110, 11, 0.5f), std::nullopt, std::nullopt},
      {"vertical rule", rule(50, 0, 50, 12, 0.5f), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = match_page({c.path});
    if (c.page_pass) {
      ASSERT_EQ(out.strokes.size(), 1u);
      EXPECT_EQ(out.strokes[0].type, *c.page_pass);
      EXPECT_TRUE(out.paths.empty());
    } else {
      // A refused path must stay in the list and go unreported, or it would vanish from the page
      // without a stroke in its place.
      EXPECT_TRUE(out.strokes.empty());
      EXPECT_EQ(out.paths.size(), 1u);
      EXPECT_TRUE(out.reported.empty());
    }
    const std::vector<Stroke> grouped = match_groups(c.path);
    if (c.group_pass) {
      ASSERT_EQ(grouped.size(), 1u);
      EXPECT_EQ(grouped[0].type, *c.group_pass);
    } else {
      EXPECT_TRUE(grouped.empty());
    }
  }
}

TEST(RuleDecorationsTest, SideOfADrawnBoxIsNeverADecoration) {
  // The bottom side of a box drawn around the line touches the box's vertical sides.
  const Outcome out = match_page(
      {rule(-2, 11, 102, 11, 0.5f), rule(-2, -2, -2, 11, 0.5f), rule(102, -2, 102, 11, 0.5f)});
  // The bottom side has 100 of its 104 pt on the line and lies 1 pt under it, so length and
  // distance look like those of an underline. Contact with the rules at x -2 and x 102 is what
  // rules it out.
  EXPECT_TRUE(out.strokes.empty());
  EXPECT_EQ(out.paths.size(), 3u);
}

TEST(RuleDecorationsTest, UsedRulesLeaveTheListWithoutASink) {
  std::vector<Stroke> strokes;
  std::vector<PathObject> paths = {rule(0, 5, 100, 5, 0.5f), rule(0, 40, 100, 40, 0.5f),
                                   rule(0, 11, 100, 11, 0.5f)};
  // The last argument is an empty sink. It must not be called, and the used rules must leave the
  // list all the same.
  RuleDecorations::match_path_stroke_new(text_line(), strokes, paths, kUnderlineExtent, {});
  ASSERT_EQ(strokes.size(), 2u);
  ASSERT_EQ(paths.size(), 1u);
  // Identifies the unused rule at y 40: its box starts half the 0.5 pt thickness higher, at 40 -
  // 0.25.
  EXPECT_EQ(paths[0].bbox.top, 39.75f);
}

// A 10 pt line over x 0..`width` with its glyphs on the baseline y = 8 and no descenders (the
// line box ends at the baseline) in a font whose descent is 0.3 x 10 pt.
std::vector<TextLine> line_on_baseline(float width = 100) {
  const std::u32string text(static_cast<std::size_t>(width / 10), U'a');
  nimbel::common::TextSpan span = testing::text_span(text, 0, 0, 8, 10);
  span.style.font_size = 10;
  for (nimbel::common::Char& glyph : span.chars) {
    glyph.origin = {glyph.box.left, 8};
    // With the baseline at 8 the descent puts the foot of the band at 11. The rule at 10.5 is 2.5
    // pt under the box, beyond kUnderlineExtent, and is accepted on account of this band.
    glyph.descent = -3;
  }
  return {testing::line({span}, span.rect)};
}

Outcome match_on_baseline(std::vector<PathObject> paths, float width = 100) {
  Outcome out;
  out.paths = std::move(paths);
  RuleDecorations::match_path_stroke_new(
      line_on_baseline(width), out.strokes, out.paths, kUnderlineExtent,
      [&out](const PathObject&, PathConsumptionReason reason) { out.reported.push_back(reason); });
  return out;
}

TEST(RuleDecorationsTest, DescenderBandThicknessAndEndsDecide) {
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    float line_width;
    std::vector<ShapeType> strokes;
    std::vector<bool> doubled;
  };
  // Two rules 1.5 pt apart merge into one doubled stroke, whereas rules that meet at x 50 stay two
  // single strokes. A third stacked rule or a touching vertical one makes the matcher refuse the
  // whole set, not just the extra rule.
  const Case cases[] = {
      // 2.5 pt below the line box, 0.5 pt above the descender band's foot (8 + 3).
      {"in the descender band", {rule(0, 10.5f, 100, 10.5f, 0.5f)}, 100, {ShapeType::kUnderline}, {false}},
      {"below the descender band", {rule(0, 11.6f, 100, 11.6f, 0.5f)}, 100, {}, {}},
      // At most 0.15 x 10 pt thick.
      {"1.5 pt under 10 pt text", {rule(0, 9.5f, 100, 9.5f, 1.5f)}, 100, {ShapeType::kUnderline}, {false}},
      {"2 pt under 10 pt text", {rule(0, 9.5f, 100, 9.5f, 2.0f)}, 100, {}, {}},
      // 400 of its 410 pt lie on the line (97.6 %), but it reaches 10 pt (more than half the size)
      // past the glyphs: the rule of a table row, not an underline.
      {"rule under a whole row", {rule(0, 9.5f, 410, 9.5f, 0.5f)}, 400, {}, {}},
      {"stacked pair under the line", {rule(0, 9, 100, 9, 0.5f), rule(0, 10.5f, 100, 10.5f, 0.5f)}, 100,
       {ShapeType::kUnderline}, {true}},
      {"stacked pair through the line", {rule(0, 3.5f, 100, 3.5f, 0.5f), rule(0, 5, 100, 5, 0.5f)}, 100,
       {ShapeType::kStrikeOut}, {true}},
      // The underlines of two runs, of different thickness, meeting end to end.
      {"two rules end to end", {rule(0, 9.5f, 50, 9.5f, 0.8f), rule(50, 9.5f, 100, 9.5f, 0.5f)}, 100,
       {ShapeType::kUnderline, ShapeType::kUnderline}, {false, false}},
      {"three stacked rules are hatching",
       {rule(0, 9, 100, 9, 0.5f), rule(0, 10, 100, 10, 0.5f), rule(0, 11, 100, 11, 0.5f)}, 100, {}, {}},
      {"stacked pair touching a vertical rule",
       {rule(0, 9, 100, 9, 0.5f), rule(0, 10.5f, 100, 10.5f, 0.5f), rule(100, 0, 100, 11, 0.5f)}, 100, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = match_on_baseline(c.paths, c.line_width);
    ASSERT_EQ(out.strokes.size(), c.strokes.size());
    for (std::size_t i = 0; i < c.strokes.size(); ++i) {
      EXPECT_EQ(out.strokes[i].type, c.strokes[i]);
      EXPECT_EQ(out.strokes[i].doubled, c.doubled[i]);
    }
    // Each case uses all its paths or none. A stacked pair makes one stroke from two paths, so 2
    // are consumed, 0 stay and 2 are reported.
    const std::size_t consumed = c.strokes.empty() ? 0 : c.paths.size();
    EXPECT_EQ(out.paths.size(), c.paths.size() - consumed);
    EXPECT_EQ(out.reported.size(), consumed);
  }
}

TEST(RuleDecorationsTest, DoubledStrokeSpansBothRules) {
  // The lower rule is shorter at both ends, 0.5 to 99, so a rect taken from it alone would fail.
  const Outcome out = match_on_baseline({rule(0, 9, 100, 9, 0.5f), rule(0.5f, 10.5f, 99, 10.5f, 0.5f)});
  ASSERT_EQ(out.strokes.size(), 1u);
  const nimbel::common::Rect expected{0, 0, 100, 8};
  EXPECT_EQ(out.strokes[0].rect, expected);
}

struct FillOutcome {
  std::vector<nimbel::common::Fill> fills;
  std::vector<PathObject> paths;
  std::size_t reported = 0;
};

// With a null cell there is no cell whose shading the box could be.
FillOutcome match_fill(PathObject path, const nimbel::common::Rect* cell = nullptr,
                       int glyph_paint_order = -1) {
  std::vector<TextLine> lines = line_on_baseline();
  for (nimbel::common::Char& glyph : lines[0].spans[0].chars) glyph.source_order = glyph_paint_order;
  FillOutcome out;
  out.paths = {std::move(path)};
  RuleDecorations::match_path_fill(lines, out.fills, out.paths, cell,
                                   [&out](const PathObject&, PathConsumptionReason) { ++out.reported; });
  return out;
}

// First and last order get the same value. With glyphs at order 2, a path at 1 lies behind the
// text and one at 3 over it.
PathObject painted(PathObject path, std::uint32_t paint_order) {
  path.has_source_paint_order = true;
  path.source_paint_order_first = path.source_paint_order_last = paint_order;
  return path;
}

TEST(RuleDecorationsTest, FilledBoxBehindGlyphsBecomesAHighlight) {
  using test::filled_rectangle;
  const Color yellow{255, 255, 0, 255};
  const Color half_yellow{255, 255, 0, 128};
  PathObject framed = filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, yellow);
  framed.has_stroke = true;
  framed.stroke_color = {0, 0, 0, 255};
  const nimbel::common::Rect cell{19, -2, 61, 10.5f};  // 0.88 of it lies under the box
  struct Case {
    const char* name;
    PathObject path;
    const nimbel::common::Rect* cell;
    int glyph_paint_order;
    bool highlight;
  };
  // The tall box measures 17 pt against a limit of 1.6 x 10 = 16. The one at the line's end has
  // 2.5 pt, from 97.5 to 100, on the glyphs. Over the text an opaque box would hide the glyphs, so
  // alpha decides: 255 is refused and 128 accepted.
  const Case cases[] = {
      // The 8 pt tall line box: a 11.5 pt box from 1.5 pt above it to 2 pt below it.
      {"box behind two words", filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, yellow), nullptr, -1, true},
      {"taller than 1.6 x the size", filled_rectangle(20, -5, 60, 12, ShapeType::kRectangle, yellow), nullptr, -1,
       false},
      {"leaves the line's middle uncovered", filled_rectangle(20, 4, 60, 10, ShapeType::kRectangle, yellow), nullptr,
       -1, false},
      {"wider than the glyphs", filled_rectangle(-10, -1.5f, 110, 10, ShapeType::kRectangle, yellow), nullptr, -1,
       false},
      {"no more than 3 pt on the line", filled_rectangle(97.5f, -1.5f, 103, 10, ShapeType::kRectangle, yellow),
       nullptr, -1, false},
      {"framed in another colour", framed, nullptr, -1, false},
      // The glyphs are black: on a near-black box they vanish (it paints them through a text clip).
      {"in the text's colour", filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, {30, 30, 30, 255}), nullptr,
       -1, false},
      {"the shading of its cell", filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, yellow), &cell, -1,
       false},
      {"painted before the text", painted(filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, yellow), 1),
       nullptr, 2, true},
      {"opaque over the text", painted(filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, yellow), 3),
       nullptr, 2, false},
      {"translucent over the text",
       painted(filled_rectangle(20, -1.5f, 60, 10, ShapeType::kRectangle, half_yellow), 3), nullptr, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FillOutcome out = match_fill(c.path, c.cell, c.glyph_paint_order);
    ASSERT_EQ(out.fills.size(), c.highlight ? 1u : 0u);
    EXPECT_EQ(out.paths.size(), c.highlight ? 0u : 1u);
    EXPECT_EQ(out.reported, c.highlight ? 1u : 0u);
    if (!c.highlight) continue;
    const nimbel::common::Rect expected{20, 0, 60, 8};  // the box's extent, the line's height
    EXPECT_EQ(out.fills[0].rect, expected);
    EXPECT_EQ(out.fills[0].type, ShapeType::kHighlight);
    EXPECT_EQ(out.fills[0].color, c.path.fill_color);
  }
}

}  // namespace
}  // namespace morvent::utils::rule_decorations
