/*
 * Checks that a small filled shape just left of a text line is turned into a bullet span at the
 * start of that line. adopt() passes lines and paths to adopt_path_bullet_markers(), which edits
 * both lists in place and reports each path it consumes through a callback. An adopted path
 * therefore shows up three ways: as a new first span, as a path gone from the list and as one
 * reported reason. A rejected path must cause none of these.
 */
#include "analysis/spans/path_bullet_markers.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/lines/line_builders.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::path_bullet_markers {
namespace {

using base::PathConsumptionReason;
using nimbel::common::Color;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;
using nimbel::common::TextLine;
using test::filled_rectangle;

// A 10 pt line "item" from x = 50 on the row top..top + 10.
TextLine item_line(float top) {
  nimbel::common::TextSpan span = testing::text_span(U"item", 50, top, 10, 5);
  // Differs from the font size of 10 on purpose, so that the marker's 11 can only match the value
  // of the line's text.
  span.max_font_value = 11;
  return testing::line({span}, span.rect);
}

// A filled square of side `side` whose right edge lies `gap` left of x = 50, on rows y 3..3+side.
PathObject square(float side, float gap, Color color = {}) {
  return filled_rectangle(50 - gap - side, 3, 50 - gap, 3 + side, ShapeType::kRectangle, color);
}

struct Outcome {
  std::vector<TextLine> lines;
  std::vector<PathObject> paths;
  std::vector<PathConsumptionReason> reported;
};

Outcome adopt(std::vector<TextLine> lines, std::vector<PathObject> paths) {
  Outcome out{std::move(lines), std::move(paths), {}};
  PathBulletMarkers::adopt_path_bullet_markers(
      out.lines, out.paths,
      [&out](const PathObject&, PathConsumptionReason reason) { out.reported.push_back(reason); });
  return out;
}

TEST(PathBulletMarkersTest, SmallFilledSquareLeftOfTheLineBecomesAMarkerSpan) {
  const Color teal{0, 128, 128, 255};
  const Outcome out = adopt({item_line(0)}, {square(4, 6, teal)});
  ASSERT_EQ(out.lines[0].spans.size(), 2u);
  const nimbel::common::TextSpan& marker = out.lines[0].spans[0];
  EXPECT_EQ(marker.text, "\u25AA");
  ASSERT_EQ(marker.chars.size(), 1u);
  EXPECT_EQ(marker.chars[0].code_point, 0x25AAu);
  EXPECT_TRUE(marker.chars[0].keep);
  const nimbel::common::Rect box{40, 3, 44, 7};
  EXPECT_EQ(marker.rect, box);
  EXPECT_EQ(marker.chars[0].box, box);
  // The glyph's origin takes its x from the square but its y from the line, 10 and not the
  // square's own bottom of 7, so the marker sits on the same base as the text.
  EXPECT_EQ(marker.chars[0].origin.x, 40.0f);
  EXPECT_EQ(marker.chars[0].origin.y, 10.0f);  // the line's bottom
  EXPECT_EQ(marker.style.color, teal);
  EXPECT_EQ(marker.style.font_size, 10.0f);
  EXPECT_EQ(marker.max_font_value, 11.0f);
  EXPECT_EQ(out.lines[0].rect.left, 40.0f);
  EXPECT_TRUE(out.paths.empty());
  ASSERT_EQ(out.reported.size(), 1u);
  EXPECT_EQ(out.reported[0], PathConsumptionReason::kListBulletMarker);
}

TEST(PathBulletMarkersTest, PathsThatAreNoBulletStay) {
  // Has the same box as the square adopted above, so only the missing fill can be the reason for
  // refusal.
  PathObject stroked_circle = square(4, 6);
  stroked_circle.has_fill = false;
  stroked_circle.has_stroke = true;
  struct Case {
    const char* name;
    PathObject path;
  };
  // Each path misses one condition. A gap of 10 equals the font size and is already too wide,
  // while 6 and 7 are accepted in other tests. The path at 47..51 crosses the line's left edge at
  // 50, and the one at y 12..16 starts below the row 0..10.
  const Case cases[] = {
      {"gap of the font size", square(4, 10)},
      {"stroked only", stroked_circle},
      {"12 pt wide beside 10 pt text", filled_rectangle(30, 0, 42, 8, ShapeType::kRectangle)},
      {"reaches into the line", filled_rectangle(47, 3, 51, 7, ShapeType::kRectangle)},
      {"below the line", filled_rectangle(40, 12, 44, 16, ShapeType::kRectangle)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = adopt({item_line(0)}, {c.path});
    EXPECT_EQ(out.lines[0].spans.size(), 1u);
    EXPECT_EQ(out.paths.size(), 1u);
    EXPECT_TRUE(out.reported.empty());
  }
}

TEST(PathBulletMarkersTest, NearestDotWinsAndEachDotServesOneLine) {
  // Two dots left of the first line; the second line overlaps the nearer dot too.
  const Outcome out = adopt({item_line(0), item_line(5)}, {square(3, 7), square(3, 2)});
  // The dots span x 40..43 and 45..48, both on y 3..6, and so meet the rows 0..10 and 5..15 alike.
  // The first line takes the one ending at 48 although it comes second in the list, which shows
  // that distance decides and not list order.
  EXPECT_EQ(out.lines[0].spans[0].rect.right, 48.0f);
  // The farther dot also overlaps the second line and is adopted there.
  ASSERT_EQ(out.lines[1].spans.size(), 2u);
  EXPECT_EQ(out.lines[1].spans[0].rect.right, 43.0f);
  EXPECT_TRUE(out.paths.empty());
  EXPECT_EQ(out.reported.size(), 2u);
}

TEST(PathBulletMarkersTest, DotBesideTwoLinesGoesToTheFirst) {
  const Outcome out = adopt({item_line(0), item_line(5)}, {square(3, 2)});
  EXPECT_EQ(out.lines[0].spans.size(), 2u);
  // The dot meets this row as well, but the first line has already used it, and one path must not
  // yield two markers.
  EXPECT_EQ(out.lines[1].spans.size(), 1u);
  EXPECT_EQ(out.reported.size(), 1u);
}

TEST(PathBulletMarkersTest, FartherDotStaysWhenNoOtherLineTakesIt) {
  const Outcome out = adopt({item_line(0)}, {square(3, 7), square(3, 2)});
  EXPECT_EQ(out.lines[0].spans[0].rect.right, 48.0f);
  // The unused dot stays in the list as an ordinary path, so later steps can still see it.
  ASSERT_EQ(out.paths.size(), 1u);
  EXPECT_EQ(out.paths[0].bbox.right, 43.0f);
}

}  // namespace
}  // namespace morvent::utils::path_bullet_markers
