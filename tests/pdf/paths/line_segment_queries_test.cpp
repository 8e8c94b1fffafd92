/*
 * Feeds hand-built paths to the line queries and compares the answers with worked values. The
 * first test asks each shape for its direction, width, length, end points and colour. The second
 * covers polylines that run along one axis, and the third the crossing point of two rules under a
 * tolerance. Each test walks a table of named cases, and the name goes into the failure message
 * through a scoped trace.
 */
#include "pdf/paths/line_segment_queries.h"

#include <gtest/gtest.h>

#include "pdf/paths/pdf_path.h"
#include "pdf/paths/pdf_path_utils.h"
#include "pdf/paths/path_builders.h"

namespace morvent::base::line_segment_queries_cases {
namespace {

using nimbel::common::Color;
using nimbel::common::LineSegmentType;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;
using morvent::test::close_path;
using morvent::test::filled_rectangle;
using morvent::test::line_to;
using morvent::test::move_to;
using morvent::test::rule;
using morvent::test::stroked;

TEST(LineSegmentQueriesTest, ReadingsOfRuleShapes) {
  // Width and length of -1 mean that the query has no answer, and empty ends mean that no end
  // points come back. The square dot shows that these are independent: it has a direction, a width
  // and two ends, yet its length is -1.
  struct Case {
    const char* name;
    PathObject path;
    LineSegmentType type;
    float width;
    float length;
    std::vector<Point> ends;
  };
  PathObject dot = filled_rectangle(10, 10, 12, 12, ShapeType::kDot);
  // Tagged as a line but holding a single move-to, so the shape type alone must not make it one:
  // there is no second point to measure to.
  PathObject one_command = stroked({move_to(0, 0)});
  one_command.shape_type = ShapeType::kLine;
  const Color red{255, 0, 0, 255};
  PathObject thin_fill = filled_rectangle(0, 20, 100, 22, ShapeType::kLine, red);
  PathObject thin_vertical = filled_rectangle(50, 0, 52, 80, ShapeType::kLine);
  // Two dashes, x 0 to 2 and x 4 to 6. The expected length of 6 runs from the first start to the
  // last end, so the gap counts as part of the line.
  PathObject dotted = stroked({move_to(0, 5), line_to(2, 5), move_to(4, 5), line_to(6, 5)});
  dotted.shape_type = ShapeType::kDottedLine;
  // The builder boxes the bare points, which gives zero height here; this widens the box by half
  // the 1 pt stroke on either side of y = 5.
  dotted.bbox = {0, 4.5f, 6, 5.5f};
  PathObject rectangle = filled_rectangle(0, 0, 100, 50, ShapeType::kRectangle);
  const Case cases[] = {
      // A dot reads corner to corner: a square dot is oblique.
      {"square dot", dot, LineSegmentType::kOblique, 2, -1, {{10, 10}, {12, 12}}},
      {"one-command line", one_command, LineSegmentType::kNotALine, -1, -1, {}},
      {"stroked rule", rule(0, 10, 30, 10, 1.5f), LineSegmentType::kHorizontal, 1.5f, 30,
       {{0, 10}, {30, 10}}},
      // Centre line of the box along its longer side, thickness from the corners.
      {"thin filled rectangle", thin_fill, LineSegmentType::kHorizontal, 2, 100,
       {{0, 21}, {100, 21}}},
      {"thin vertical rectangle", thin_vertical, LineSegmentType::kVertical, 2, 80,
       {{51, 0}, {51, 80}}},
      {"dotted line", dotted, LineSegmentType::kHorizontal, 1, 6, {{0, 5}, {6, 5}}},
      {"oblique rule", rule(0, 0, 30, 40), LineSegmentType::kOblique, 1, 50, {{0, 0}, {30, 40}}},
      {"rectangle", rectangle, LineSegmentType::kNotALine, -1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PDFPath::get_line_segment_type(c.path), c.type);
    EXPECT_FLOAT_EQ(PDFPath::get_line_width_for_line_segment(c.path), c.width);
    EXPECT_FLOAT_EQ(PDFPath::get_line_length_for_line_segment(c.path), c.length);
    const std::vector<Point> ends = PDFPath::get_endpoints_for_line_segment(c.path);
    // Stops the test on a count mismatch, because the loop below indexes both vectors with the
    // same i.
    ASSERT_EQ(ends.size(), c.ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EXPECT_FLOAT_EQ(ends[i].x, c.ends[i].x);
      EXPECT_FLOAT_EQ(ends[i].y, c.ends[i].y);
    }
  }
  // A filled line carries its colour in fill_color and a stroked rule in stroke_color, so the
  // query has to find red in either place.
  EXPECT_EQ(PDFPath::get_line_color_for_line_segment(thin_fill), red);
  EXPECT_EQ(PDFPath::get_line_color_for_line_segment(rule(0, 0, 5, 0, 1, red)), red);
  EXPECT_EQ(PDFPath::get_line_color_for_line_segment(rectangle), Color{});
}

TEST(LineSegmentQueriesTest, ContinuousStraightLines) {
  struct Case {
    const char* name;
    std::vector<PathCommand> commands;
    bool continuous;
  };
  // The shared coordinate is compared without slack: 5.0001 against 5 already breaks the line. A
  // closing command is accepted, while a line-to with an empty point list must give false rather
  // than be read at index 0.
  const Case cases[] = {
      {"three line-tos on one y", {move_to(0, 5), line_to(10, 5), line_to(20, 5), line_to(30, 5)},
       true},
      {"one y off by 0.0001",
       {move_to(0, 5), line_to(10, 5), line_to(20, 5.0001f), line_to(30, 5)}, false},
      {"vertical with close", {move_to(3, 0), line_to(3, 10), line_to(3, 20), close_path()}, true},
      {"two commands", {move_to(0, 5), line_to(10, 5)}, false},
      {"curve inside", {move_to(0, 5), line_to(10, 5), {ShapeType::kCurveTo, {{1, 5}, {2, 5}, {3, 5}}}},
       false},
      {"line-to without point", {move_to(0, 5), line_to(10, 5), {ShapeType::kLineTo, {}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PDFPathUtils::is_continuous_straight_line(stroked(c.commands)), c.continuous);
  }
  // Extreme points of a polyline that doubles back.
  const std::vector<Point> ends = PDFPathUtils::get_endpoints_for_line_segment_for_continuous(
      stroked({move_to(10, 5), line_to(30, 5), line_to(0, 5)}));
  // The path is drawn 10, 30, 0, so its first and last points would give 10 and 0. The expected
  // ends are the smallest and largest x, in ascending order.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FLOAT_EQ(ends[0].x, 0);
  EXPECT_FLOAT_EQ(ends[1].x, 30);
}

TEST(LineSegmentQueriesTest, IntersectionPoints) {
  // The answer when the rules do not meet, so a miss is told from a hit by its coordinates.
  const Point none{-1, -1};
  struct Case {
    const char* name;
    PathObject a;
    PathObject b;
    float tolerance;
    Point expected;
  };
  // Tolerance is the reach allowed past an end. With 0, an end lying exactly on the other rule is
  // a miss. With 3, a gap of 42.5 - 40 = 2.5 is bridged and one of 44 - 40 = 4 is not. A bridged
  // hit reports the crossing (50, 40), not the nearer end (50, 42.5).
  const Case cases[] = {
      {"crossing rules", rule(50, 0, 50, 100), rule(0, 40, 100, 40), 0, {50, 40}},
      {"horizontal first", rule(0, 40, 100, 40), rule(50, 0, 50, 100), 0, {50, 40}},
      {"parallel rules", rule(0, 10, 100, 10), rule(0, 20, 100, 20), 3, none},
      {"touching end, tolerance 0", rule(50, 40, 50, 100), rule(0, 40, 100, 40), 0, none},
      {"touching end, tolerance 1", rule(50, 40, 50, 100), rule(0, 40, 100, 40), 1, {50, 40}},
      {"2.5 pt short, tolerance 3", rule(50, 42.5f, 50, 100), rule(0, 40, 100, 40), 3, {50, 40}},
      {"4 pt short, tolerance 3", rule(50, 44, 50, 100), rule(0, 40, 100, 40), 3, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point p = PDFPath::get_intersection_point(c.a, c.b, c.tolerance);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
  // Pins the sign as well as the size: 10 - 12 = -2, and swapping the arguments would give +2.
  EXPECT_FLOAT_EQ(cross({2, 3}, {4, 5}), 2 * 5 - 4 * 3);
}

}  // namespace
}  // namespace morvent::base::line_segment_queries_cases
