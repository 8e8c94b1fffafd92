#include "analysis/spans/rule_decorations.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils {
namespace {

using base::PathConsumptionReason;
using nimbel::common::Color;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;
using nimbel::common::Stroke;
using nimbel::common::TextLine;
using test::rule;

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

Outcome match_page(std::vector<PathObject> paths) {
  Outcome out;
  out.paths = std::move(paths);
  RuleDecorations::match_path_stroke_new(
      text_line(), out.strokes, out.paths, kUnderlineExtent,
      [&out](const PathObject&, PathConsumptionReason reason) { out.reported.push_back(reason); });
  return out;
}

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
  path.commands = {test::move_to(100, 11), test::line_to(0, 11)};
  const Outcome out = match_page({path});
  ASSERT_EQ(out.strokes.size(), 1u);
  EXPECT_EQ(out.strokes[0].start.x, 0.0f);
  EXPECT_EQ(out.strokes[0].end.x, 100.0f);
}

TEST(RuleDecorationsTest, PlacementThicknessAndCoverageDecide) {
  struct Case {
    const char* name;
    PathObject path;
    std::optional<ShapeType> page_pass;
    std::optional<ShapeType> group_pass;
  };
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
  EXPECT_TRUE(out.strokes.empty());
  EXPECT_EQ(out.paths.size(), 3u);
}

TEST(RuleDecorationsTest, UsedRulesLeaveTheListWithoutASink) {
  std::vector<Stroke> strokes;
  std::vector<PathObject> paths = {rule(0, 5, 100, 5, 0.5f), rule(0, 40, 100, 40, 0.5f),
                                   rule(0, 11, 100, 11, 0.5f)};
  RuleDecorations::match_path_stroke_new(text_line(), strokes, paths, kUnderlineExtent, {});
  ASSERT_EQ(strokes.size(), 2u);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].bbox.top, 39.75f);
}

}  // namespace
}  // namespace morvent::utils
