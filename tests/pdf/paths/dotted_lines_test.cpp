/*
 * Checks how short line pieces in a row or column are joined into one dotted line. The full
 * recomposition groups pieces by position and needs enough of them before it merges, while the
 * composing step beneath it joins even a run of three. The tests build pieces 2 pt long at a 4 pt
 * pitch, then vary count, height, gap, length and colour to see where a run ends.
 */
#include "pdf/paths/dotted_lines.h"

#include <gtest/gtest.h>

#include "pdf/paths/pdf_path_utils.h"
#include "pdf/paths/path_builders.h"

namespace morvent::base::dotted_lines_cases {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using morvent::test::filled_rectangle;
using morvent::test::rule;

// `count` horizontal pieces 2 pt long with 2 pt gaps; the k-th piece's centre line is at
// `y_of(k)` and its source id is k + 1.
template <typename YOf>
std::vector<PathObject> row_of_pieces(int count, YOf y_of) {
  std::vector<PathObject> pieces;
  for (int k = 0; k < count; ++k) {
    // Piece k runs from 4k to 4k + 2, so piece 24, the last of 25, ends at 98.
    PathObject piece = rule(4.0f * k, y_of(k), 4.0f * k + 2, y_of(k));
    piece.source_object_id = k + 1;
    piece.source_fragment_count = 1;
    piece.layer_index = k;
    pieces.push_back(piece);
  }
  return pieces;
}

std::vector<PathObject> flat_row(int count) {
  return row_of_pieces(count, [](int) { return 10.0f; });
}

std::vector<ShapeType> shapes_of(const std::vector<PathObject>& paths) {
  std::vector<ShapeType> shapes;
  for (const PathObject& path : paths) shapes.push_back(path.shape_type);
  return shapes;
}

// Pieces share a row when the tops of their boxes have the same whole part. With a stroke 1 pt
// wide the top is y - 0.5, so y 10.7 and 11.4 give 10.2 and 10.9, both row 10. A merged line keeps
// the commands of its pieces: 25 x 2 = 50.
TEST(DottedLinesTest, RecompositionOfRows) {
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    std::vector<std::size_t> command_counts;  // of the resulting paths, in order
  };
  const Case cases[] = {
      {"25 pieces become one dotted line", flat_row(25), {50}},
      {"19 pieces stay apart", flat_row(19), std::vector<std::size_t>(19, 2)},
      // Tops 10.2 and 10.9 share row 10.
      {"tops 10.2 and 10.9 share a row",
       row_of_pieces(25, [](int k) { return k % 2 ? 11.4f : 10.7f; }), {50}},
      // Tops 10.9 and 11.1 fall in rows 10 and 11, 13 and 12 pieces: too few to merge.
      {"tops 10.9 and 11.1 do not",
       row_of_pieces(25, [](int k) { return k % 2 ? 11.6f : 11.4f; }),
       std::vector<std::size_t>(25, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recomposition changes the vector in place, so each case works on a copy.
    std::vector<PathObject> paths = c.paths;
    PDFPathUtils::recompose_paths_for_secondary_path(paths);
    std::vector<std::size_t> counts;
    for (const PathObject& path : paths) counts.push_back(path.commands.size());
    EXPECT_EQ(counts, c.command_counts);
  }
}

// The merged line takes the highest layer of its pieces, 24, and a box around all of them. Its 25
// source ids are found through the ledger entry, and none may be reported as lost.
TEST(DottedLinesTest, MergedRunKeepsPaintBoxLayerAndSources) {
  std::vector<PathObject> paths = flat_row(25);
  PathSourceLineageLedger ledger;
  LostSourceIds lost;
  PDFPathUtils::recompose_paths_for_secondary_path(paths, &lost, &ledger);
  ASSERT_EQ(paths.size(), 1u);
  const PathObject& dotted = paths[0];
  EXPECT_EQ(dotted.shape_type, ShapeType::kDottedLine);
  EXPECT_EQ(dotted.bbox, (Rect{0, 9.5f, 98, 10.5f}));  // 25 pieces, the last from 96 to 98
  EXPECT_EQ(dotted.layer_index, 24u);
  EXPECT_TRUE(dotted.has_composite_provenance);
  std::vector<std::uint32_t> all_sources;
  for (std::uint32_t id = 1; id <= 25; ++id) all_sources.push_back(id);
  EXPECT_EQ(ledger.resolve_source_ids(dotted.source_lineage_entry_id), all_sources);
  EXPECT_TRUE(lost.empty());
}

// These cases call the composing step directly, so runs of three are joined although the
// recomposition would leave them apart. A run of one piece keeps its line shape.
TEST(DottedLinesTest, RunBreaks) {
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    std::vector<ShapeType> shapes;
  };
  const ShapeType dotted = ShapeType::kDottedLine;
  const ShapeType line = ShapeType::kLine;
  // A 4 pt piece among short pieces ends the run and passes through.
  std::vector<PathObject> long_between = flat_row(6);
  long_between[3] = rule(12, 10, 16, 10);
  // A 3.5 pt gap after the third piece.
  std::vector<PathObject> wide_gap = flat_row(6);
  // Piece 2 ends at 10 and piece 3 now starts at 13.5 instead of 12. The commands and the box have
  // to move together, or the piece would contradict itself.
  for (int k = 3; k < 6; ++k) {
    for (PathCommand& command : wide_gap[k].commands) command.points[0].x += 1.5f;
    wide_gap[k].bbox.left += 1.5f;
    wide_gap[k].bbox.right += 1.5f;
  }
  std::vector<PathObject> other_colour = flat_row(6);
  for (int k = 3; k < 6; ++k) other_colour[k].stroke_color = {0, 0, 255, 255};
  std::vector<PathObject> lone = flat_row(1);
  const Case cases[] = {
      {"4 pt piece ends the run", long_between, {dotted, line, dotted}},
      {"3.5 pt gap splits the run", wide_gap, {dotted, dotted}},
      {"other stroke colour starts a new run", other_colour, {dotted, dotted}},
      {"single piece leaves as it came", lone, {line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shapes_of(PDFPathUtils::compose_dotted_line_segments(c.paths, false)), c.shapes);
  }
}

// Twenty pieces are enough to merge, whereas 19 in a row are not. The last one runs from 76 to 78,
// which gives the bottom edge of the box.
TEST(DottedLinesTest, ColumnsAreComposedVertically) {
  std::vector<PathObject> column;
  for (int k = 0; k < 20; ++k) column.push_back(rule(30, 4.0f * k, 30, 4.0f * k + 2));
  PathObject big = filled_rectangle(0, 0, 100, 100, ShapeType::kRectangle);
  // Placed among the pieces to show that an unrelated path does not split the column.
  column.insert(column.begin() + 5, big);
  PDFPathUtils::recompose_paths_for_secondary_path(column);
  // Paths that are not short pieces come first, then the column.
  ASSERT_EQ(column.size(), 2u);
  EXPECT_EQ(column[0].shape_type, ShapeType::kRectangle);
  EXPECT_EQ(column[1].shape_type, ShapeType::kDottedLine);
  EXPECT_EQ(column[1].bbox, (Rect{29.5f, 0, 30.5f, 78}));
}

}  // namespace
}  // namespace morvent::base::dotted_lines_cases
