/*
 * Checks how a path's drawing commands lead to a shape type, and how a source path is then broken
 * into base pieces. The tests build paths with the stroked helper, pass them to PDFPathUtils and
 * compare shapes, command counts, edge points and fragment numbers. Classification writes
 * shape_type into the path itself, so the outline test runs it before asking for the rectangle's
 * edges. Decomposition returns new pieces numbered within their source, and a ledger passed to it
 * records the source paths that gave none.
 */
#include "pdf/paths/path_classification.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pdf/paths/pdf_path_utils.h"
#include "pdf/paths/path_builders.h"

namespace morvent::base::path_classification_cases {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using morvent::test::close_path;
using morvent::test::line_to;
using morvent::test::move_to;
using morvent::test::rectangle_commands;
using morvent::test::stroked;

// The limit between thin and thick. With 2.75, a 2 x 2 square is thin both ways and becomes a dot,
// 100 x 2 is thin one way and becomes a line, and 100 x 50 is thin neither way and becomes a
// rectangle.
constexpr float kThreshold = 2.75f;

TEST(PathClassificationTest, ShapeOfEachPath) {
  struct Case {
    const char* name;
    std::vector<PathCommand> commands;
    ShapeType expected;
  };
  // The helper gives five commands, so the two added below make seven. The first five alone
  // classify as a rectangle, which shows that the extra subpath is what leaves the whole path
  // unclassified.
  std::vector<PathCommand> seven = rectangle_commands(0, 0, 100, 50);
  seven.push_back(move_to(0, 0));
  seven.push_back(line_to(5, 5));
  // The "move and line" row is slanted and 500 long, so its command pattern decides and not its
  // size. The bad rows guard two traps: a line-to whose point list is empty has no first point to
  // read, and a NaN corner makes ordered comparisons false, so a size test alone could let it
  // through as a rectangle.
  const Case cases[] = {
      {"2 x 2 square is a dot", rectangle_commands(0, 0, 2, 2), ShapeType::kDot},
      {"100 x 2 is a line", rectangle_commands(0, 0, 100, 2), ShapeType::kLine},
      {"100 x 50 is a rectangle", rectangle_commands(0, 0, 100, 50), ShapeType::kRectangle},
      {"unclosed four commands", {move_to(0, 0), line_to(100, 0), line_to(100, 50), line_to(0, 50)},
       ShapeType::kRectangle},
      {"move and line of any length", {move_to(0, 0), line_to(300, 400)}, ShapeType::kLine},
      {"move, line, curve", {move_to(0, 0), line_to(3, 4), {ShapeType::kCurveTo, {{1, 1}, {2, 2}, {3, 3}}}},
       ShapeType::kLine},
      {"continuous horizontal", {move_to(0, 5), line_to(10, 5), line_to(20, 5), line_to(30, 5)},
       ShapeType::kLine},
      // Not continuous any more, but the quadrilateral rule sees a thin shape.
      {"continuous but one y off 0.0001",
       {move_to(0, 5), line_to(10, 5), line_to(20, 5.0001f), line_to(30, 5)}, ShapeType::kLine},
      {"seven commands", seven, ShapeType::kUnclassified},
      {"diamond", {move_to(5, 0), line_to(10, 5), line_to(5, 10), line_to(0, 5), close_path()},
       ShapeType::kUnclassified},
      {"fifth command a curve",
       {move_to(0, 0), line_to(9, 0), line_to(9, 9), line_to(0, 9), {ShapeType::kCurveTo, {{0, 0}, {0, 0}, {0, 0}}}},
       ShapeType::kUnclassified},
      {"line-to without a point",
       {move_to(0, 0), {ShapeType::kLineTo, {}}, line_to(9, 9), line_to(0, 9)},
       ShapeType::kUnclassified},
      {"NaN corner", {move_to(0, 0), line_to(NAN, 0), line_to(NAN, 9), line_to(0, 9)},
       ShapeType::kUnclassified},
      {"empty", {}, ShapeType::kUnclassified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh path for each row, because the call below overwrites shape_type in place.
    PathObject path = stroked(c.commands);
    PDFPathUtils::differentiate_path_object(path, kThreshold);
    EXPECT_EQ(path.shape_type, c.expected);
  }
}

// Expected pieces of one decomposed source path: shape and the two points of each edge.
struct Edge {
  Point from;
  Point to;
};

// Must return void, as the ASSERT macros require it. They stop the helper before a piece or a
// command is indexed that does not exist.
void expect_edges(const std::vector<PathObject>& pieces, const std::vector<Edge>& edges) {
  ASSERT_EQ(pieces.size(), edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].shape_type, ShapeType::kLine);
    ASSERT_EQ(pieces[i].commands.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[i].commands[0].points[0].x, edges[i].from.x);
    EXPECT_FLOAT_EQ(pieces[i].commands[0].points[0].y, edges[i].from.y);
    EXPECT_FLOAT_EQ(pieces[i].commands[1].points[0].x, edges[i].to.x);
    EXPECT_FLOAT_EQ(pieces[i].commands[1].points[0].y, edges[i].to.y);
  }
}

TEST(PathClassificationTest, StrokedOutlineSplitsIntoItsRules) {
  PathObject outline = stroked(rectangle_commands(0, 0, 100, 50), 2.0f, 7);
  PDFPathUtils::differentiate_path_object(outline, kThreshold);
  ASSERT_EQ(outline.shape_type, ShapeType::kRectangle);

  const std::vector<PathObject> edges = PDFPathUtils::decompose_simple_rectangle_to_lines(outline);
  expect_edges(edges, {{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}, {{100, 50}, {0, 50}},
                       {{0, 50}, {0, 0}}});
  // The id 7 given to stroked above is carried to the four edges, while index and count tell which
  // part of the source an edge is.
  for (std::uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(edges[k].source_object_id, 7u);
    EXPECT_EQ(edges[k].source_fragment_index, k);
    EXPECT_EQ(edges[k].source_fragment_count, 4u);
  }
  // The top edge's box is widened across the rule by half the stroke width.
  EXPECT_EQ(edges[0].bbox, (Rect{0, -1, 100, 1}));
  // For this vertical edge the stroke width of 2 moves x from 100 to 99 and 101. The y range stays
  // 0 to 50, so a box is not lengthened at the ends of its rule.
  EXPECT_EQ(edges[1].bbox, (Rect{99, 0, 101, 50}));

  // Through base-piece decomposition, the same four rules.
  const std::vector<PathObject> pieces = PDFPathUtils::decompose_for_base_path_objects({outline});
  expect_edges(pieces, {{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}, {{100, 50}, {0, 50}},
                        {{0, 50}, {0, 0}}});

  // Copied after classification, so it is still a rectangle and only the fill differs. Four lines
  // could not carry the painted interior, so the path must come through whole, with its five
  // commands.
  PathObject filled = outline;
  filled.has_fill = true;
  EXPECT_TRUE(PDFPathUtils::decompose_simple_rectangle_to_lines(filled).empty());
  const std::vector<PathObject> kept = PDFPathUtils::decompose_for_base_path_objects({filled});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].commands.size(), 5u);
}

TEST(PathClassificationTest, MalformedRectangleGivesNoEdges) {
  PathObject rectangle = stroked(rectangle_commands(0, 0, 100, 50));
  // The shape is set by hand so that the empty results below come from the bad commands and not
  // from a path that was never classified. Both copies keep five commands, so a check of the count
  // alone would not catch them.
  rectangle.shape_type = ShapeType::kRectangle;
  PathObject no_point = rectangle;
  no_point.commands[2].points.clear();
  PathObject line_first = rectangle;
  line_first.commands[0] = line_to(0, 0);
  EXPECT_TRUE(PDFPathUtils::decompose_simple_rectangle_to_lines(no_point).empty());
  EXPECT_TRUE(PDFPathUtils::decompose_simple_rectangle_to_lines(line_first).empty());
}

TEST(PathClassificationTest, BasePiecesAndDrops) {
  struct Case {
    const char* name;
    PathObject path;
    std::size_t pieces;
    std::vector<std::uint32_t> dropped;
  };
  // Three subpaths: a closed triangle, an open zigzag and a closed square (its four edges).
  PathObject three = stroked({move_to(0, 0), line_to(10, 0), line_to(5, 8), close_path(),
                              move_to(20, 0), line_to(25, 5), line_to(30, 0),
                              move_to(40, 0), line_to(60, 0), line_to(60, 20), line_to(40, 20),
                              close_path()},
                             1.0f, 3);
  PathObject lone_move = stroked({move_to(0, 0), move_to(10, 10), line_to(20, 15), line_to(30, 10)},
                                 1.0f, 4);
  PathObject only_moves = stroked({move_to(0, 0), move_to(5, 5)}, 1.0f, 5);
  PathObject filled_point = stroked({move_to(5, 5), close_path()}, 1.0f, 6);
  filled_point.has_fill = true;
  filled_point.bbox = {5, 5, 5, 5};
  // Takes the fill and the commands of the point above, so only the id and the box differ. The 1 x
  // 1 box alone decides that this path is kept.
  PathObject filled_box = filled_point;
  filled_box.source_object_id = 8;
  filled_box.bbox = {5, 5, 6, 6};
  const Case cases[] = {
      {"three subpaths", three, 1 + 1 + 4, {}},
      {"lone move-to subpath gives nothing", lone_move, 1, {}},
      {"only move-tos is dropped", only_moves, 0, {5}},
      {"filled point with zero box is dropped", filled_point, 0, {6}},
      {"filled point with a box is kept", filled_box, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new ledger for each row, or drops from earlier rows would be counted again.
    PathSourceLineageLedger ledger;
    const std::vector<PathObject> pieces =
        PDFPathUtils::decompose_for_base_path_objects({c.path}, &ledger);
    EXPECT_EQ(pieces.size(), c.pieces);
    std::vector<std::uint32_t> dropped;
    for (const PathSourceDropEvent& event : ledger.drop_events()) {
      EXPECT_EQ(event.reason, PathSourceDropReason::kEmptyGeometry);
      dropped.push_back(event.source_object_id);
    }
    EXPECT_EQ(dropped, c.dropped);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      // Numbering runs over the whole source path and does not restart at a subpath: the
      // three-subpath row gives six pieces with indices 0 to 5 and a count of 6.
      EXPECT_EQ(pieces[k].source_fragment_index, k);
      EXPECT_EQ(pieces[k].source_fragment_count, pieces.size());
    }
  }
}

TEST(PathClassificationTest, OpenSubpathIsNotClosed) {
  // A three-sided bracket followed by another subpath stays a bracket: closing it would draw a
  // fourth side the source never stroked.
  PathObject bracket = stroked({move_to(0, 0), line_to(50, 0), line_to(50, 30), line_to(0, 30),
                                move_to(100, 0), line_to(120, 10)});
  const std::vector<PathObject> pieces = PDFPathUtils::decompose_for_base_path_objects({bracket});
  // Two pieces, not five: the bracket classifies as a rectangle by its four points, yet it is not
  // split into four edges, and no close command is added to its four.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].commands.size(), 4u);
  EXPECT_EQ(pieces[0].shape_type, ShapeType::kRectangle);
}

}  // namespace
}  // namespace morvent::base::path_classification_cases
