// Cell borders and backgrounds from the page's paths: stroked lines, filled bands, stroked
// polylines and background fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"
#include "pdf/paths/path_builders.h"

namespace {

using morvent::base::PathConsumptionReason;
using morvent::core::TableParser;
using morvent::test::close_path;
using morvent::test::filled_rectangle;
using morvent::test::line_to;
using morvent::test::move_to;
using morvent::test::rule;
using morvent::test::stroked;
using morvent::testing::grid_table;
using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Color;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::TableObject;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kGrey{200, 200, 200, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{220, 0, 0, 255};

// Every path the callback is told of, by a marker in its source id, with the reason.
struct Reports {
  // Kept in call order, so a test can compare the whole sequence and not just the set of reports.
  std::vector<std::pair<uint32_t, PathConsumptionReason>> seen;
  // The returned callback captures this, so the Reports object must outlive it and stay where it
  // is while the parser runs.
  morvent::utils::PathConsumedSink sink() {
    return [this](const PathObject& p, PathConsumptionReason r) { seen.emplace_back(p.source_object_id, r); };
  }
  std::size_t count(PathConsumptionReason r) const {
    return static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [r](const auto& e) { return e.second == r; }));
  }
};

// Takes the path by value and returns the marked copy, so a path built in place can be tagged in
// one expression.
PathObject tagged(PathObject path, uint32_t id) {
  path.source_object_id = id;
  return path;
}

// Lines of a `rows` x `cols` grid of whole-point cells over `box`, ids from 1.
std::vector<PathObject> grid_rules(const Rect& box, int rows, int cols, float width) {
  std::vector<PathObject> lines;
  const float h = (box.bottom - box.top) / static_cast<float>(rows);
  const float w = (box.right - box.left) / static_cast<float>(cols);
  for (int r = 0; r <= rows; ++r) {
    const float y = box.top + h * static_cast<float>(r);
    // The id is the size before the push plus one, so ids run on without a gap into the vertical
    // lines.
    lines.push_back(tagged(rule(box.left, y, box.right, y, width, kBlack), static_cast<uint32_t>(lines.size() + 1)));
  }
  for (int c = 0; c <= cols; ++c) {
    const float x = box.left + w * static_cast<float>(c);
    lines.push_back(tagged(rule(x, box.top, x, box.bottom, width, kBlack), static_cast<uint32_t>(lines.size() + 1)));
  }
  return lines;
}

// The physical cells are built while each table cell still covers one grid position. A test that
// merges cells does so afterwards, on table_cells alone.
TableObject ruled_grid(const Rect& box, int rows, int cols) {
  TableObject table = grid_table(box, rows, cols);
  TableParser::build_physical_cells(table);
  return table;
}

// The pointers lead into info itself, so the result may be used only as long as that object lives.
std::vector<const BorderInfo*> sides(const CellBorderInfo& info) { return {&info.left, &info.top, &info.right, &info.bottom}; }

// An empty list passes without a single check, so a caller should assert the number of entries
// first.
void expect_all_sides(const std::vector<CellBorderInfo>& borders, CellBorderStyle style, float width,
                      const std::string& label) {
  for (std::size_t i = 0; i < borders.size(); ++i) {
    for (const BorderInfo* side : sides(borders[i])) {
      EXPECT_EQ(side->style, style) << label << " cell " << i;
      EXPECT_FLOAT_EQ(side->width, width) << label << " cell " << i;
    }
  }
}

const Rect kBox{100, 100, 300, 160};  // 3 rows of 20 pt, 2 columns of 100 pt

TEST(TableCellStyleTest, StrokedGridGivesEverySideASingleBorderAndEachLineIsReportedOnce) {
  TableObject table = ruled_grid(kBox, 3, 2);
  std::vector<PathObject> lines = grid_rules(kBox, 3, 2, 0.5f);
  // Counted before the call because matched lines are taken out of the vector.
  const std::size_t drawn = lines.size();
  Reports reports;
  TableParser::match_table_cell_style(table, lines, reports.sink());
  // Both lists have one entry for each of the 3 x 2 = 6 positions. As no cell is merged here, they
  // must agree.
  ASSERT_EQ(table.row_borders.size(), 6u);
  ASSERT_EQ(table.col_borders.size(), 6u);
  expect_all_sides(table.row_borders, CellBorderStyle::kSingle, 0.5f, "cells");
  expect_all_sides(table.col_borders, CellBorderStyle::kSingle, 0.5f, "grid");
  EXPECT_EQ(table.row_borders[0].top.color, kBlack);
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(reports.seen.size(), drawn);
  std::vector<uint32_t> ids;
  for (const auto& [id, reason] : reports.seen) {
    EXPECT_EQ(reason, PathConsumptionReason::kTableBorder);
    ids.push_back(id);
  }
  // std::unique only finds equal neighbours, so the ids are sorted first. If it returns the end,
  // no id occurs twice; together with the size check above, each of the 7 lines was reported
  // exactly once.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST(TableCellStyleTest, RulingPastTheTableBecomesABorderButStaysOnThePage) {
  TableObject table = ruled_grid(kBox, 3, 2);
  std::vector<PathObject> lines = grid_rules(kBox, 3, 2, 0.5f);
  // Replaces the top edge by a line from x 70 to 330, which runs 30 pt past the table on both
  // sides. The id 99 is outside the range 1 to 7 of the other lines.
  lines[0] = tagged(rule(kBox.left - 30, kBox.top, kBox.right + 30, kBox.top, 0.5f, kBlack), 99);
  Reports reports;
  TableParser::match_table_cell_style(table, lines, reports.sink());
  EXPECT_EQ(table.row_borders[0].top.style, CellBorderStyle::kSingle);
  EXPECT_EQ(table.row_borders[1].top.style, CellBorderStyle::kSingle);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].source_object_id, 99u);
  for (const auto& [id, reason] : reports.seen) EXPECT_NE(id, 99u);
}

TEST(TableCellStyleTest, TwoCloseParallelLinesFormADoubleBorderOnlyWhenCloseEnough) {
  struct Case {
    const char* name;
    float gap;
    CellBorderStyle top;
  };
  // Both gaps lie inside the 20 pt first row, so only the distance between the two lines tells the
  // cases apart.
  const Case cases[] = {{"2 pt apart", 2.0f, CellBorderStyle::kDouble}, {"5 pt apart", 5.0f, CellBorderStyle::kSingle}};
  for (const Case& c : cases) {
    TableObject table = ruled_grid(kBox, 3, 2);
    std::vector<PathObject> lines = grid_rules(kBox, 3, 2, 0.5f);
    lines.push_back(tagged(rule(kBox.left, kBox.top + c.gap, kBox.right, kBox.top + c.gap, 0.5f, kBlack), 50));
    TableParser::match_table_cell_style(table, lines, {});
    EXPECT_EQ(table.row_borders[0].top.style, c.top) << c.name;
    // The width is that of one line, 0.5, and not the span across the pair.
    EXPECT_FLOAT_EQ(table.row_borders[0].top.width, 0.5f) << c.name;
    EXPECT_EQ(table.row_borders[0].bottom.style, CellBorderStyle::kSingle) << c.name;
    EXPECT_TRUE(lines.empty()) << c.name;  // the second line is a border or lies inside
  }
}

TEST(TableCellStyleTest, MergedCellsNeverGetADoubleBorder) {
  TableObject table = ruled_grid(kBox, 3, 2);
  // Cell ranges are 1-based and inclusive, so end_col 2 makes the first cell cover both columns.
  // Its box grows from 200 to 300 on the right, and the cell it now covers is erased so that no
  // two cells overlap.
  table.table_cells[0].first.end_col = 2;
  table.table_cells[0].second.right = kBox.right;
  table.table_cells.erase(table.table_cells.begin() + 1);
  std::vector<PathObject> lines = grid_rules(kBox, 3, 2, 0.5f);
  // The same 2 pt gap gives a double border on unmerged cells in the test above, so the merge
  // alone makes the difference.
  lines.push_back(rule(kBox.left, kBox.top + 2, kBox.right, kBox.top + 2, 0.5f, kBlack));
  TableParser::match_table_cell_style(table, lines, {});
  EXPECT_EQ(table.row_borders[0].top.style, CellBorderStyle::kSingle);
  EXPECT_EQ(table.col_borders[0].top.style, CellBorderStyle::kSingle);
}

TEST(TableCellStyleTest, LineKindAndColourDecideTheSide) {
  struct Case {
    const char* name;
    ShapeType shape;
    Color colour;
    CellBorderStyle left;
  };
  // The third line has the colour of the cell fill set below, so it would not be visible and must
  // not count as a border.
  const Case cases[] = {{"plain line", ShapeType::kLine, kBlack, CellBorderStyle::kSingle},
                        {"dotted line", ShapeType::kDottedLine, kBlack, CellBorderStyle::kDotted},
                        {"line in the background colour", ShapeType::kLine, kGrey, CellBorderStyle::kNone}};
  for (const Case& c : cases) {
    TableObject table = ruled_grid(kBox, 3, 2);
    table.cell_colors.assign(6, kGrey);
    // One line along the full left edge is the only path. The left side of the first cell is
    // therefore decided by it, while the top side has nothing to match and stays kNone.
    std::vector<PathObject> lines{rule(kBox.left, kBox.top, kBox.left, kBox.bottom, 0.5f, c.colour)};
    lines[0].shape_type = c.shape;
    TableParser::match_table_cell_style(table, lines, {});
    EXPECT_EQ(table.row_borders[0].left.style, c.left) << c.name;
    EXPECT_EQ(table.row_borders[0].top.style, CellBorderStyle::kNone) << c.name;
  }
}

TEST(TableCellStyleTest, NearerLineWinsAndUnmatchedLinesAndDotsInsideAreContained) {
  TableObject table = ruled_grid(kBox, 3, 2);
  std::vector<PathObject> lines{tagged(rule(kBox.left - 1, kBox.top, kBox.left - 1, kBox.bottom, 2.0f, kRed), 1),
                                tagged(rule(kBox.left + 0.5f, kBox.top, kBox.left + 0.5f, kBox.bottom, 1.0f, kBlack), 2),
                                tagged(rule(150, 110, 150, 115, 0.5f, kBlack), 3)};
  // The dot lies inside the last cell, which covers x 200 to 300 and y 140 to 160, away from its
  // sides.
  PathObject dot = tagged(filled_rectangle(250, 150, 251, 151, ShapeType::kDot), 4);
  lines.push_back(dot);
  Reports reports;
  TableParser::match_table_cell_style(table, lines, reports.sink());
  EXPECT_EQ(table.row_borders[0].left.color, kBlack);
  EXPECT_FLOAT_EQ(table.row_borders[0].left.distance, 0.5f);
  EXPECT_TRUE(lines.empty());
  // The vectors are compared in order, so the sequence counts too: border lines first, then
  // contained lines, then contained dots.
  const std::vector<std::pair<uint32_t, PathConsumptionReason>> expected{
      {2, PathConsumptionReason::kTableBorder},
      {1, PathConsumptionReason::kTableContainedLine},  // lost every side to the nearer line
      {3, PathConsumptionReason::kTableContainedLine},
      {4, PathConsumptionReason::kTableContainedPoint}};
  EXPECT_EQ(reports.seen, expected);
}

PathObject band(float l, float t, float r, float b, Color colour = kBlack) {
  return filled_rectangle(l, t, r, b, ShapeType::kRectangle, colour);
}

// 4 pt bands centred on the grid lines of a 2 x 2 table over `box`.
std::vector<PathObject> band_grid(const Rect& box) {
  const float ym = (box.top + box.bottom) / 2;
  const float xm = (box.left + box.right) / 2;
  std::vector<PathObject> bands;
  for (float y : {box.top, ym, box.bottom}) bands.push_back(band(box.left, y - 2, box.right, y + 2));
  for (float x : {box.left, xm, box.right}) bands.push_back(band(x - 2, box.top, x + 2, box.bottom));
  return bands;
}

TEST(FilledCellBordersTest, BandsBecomeBordersOnTallRowsOnly) {
  struct Case {
    const char* name;
    float row_height;
    CellBorderStyle top;
    std::size_t left_on_page;
  };
  // With 15 pt rows the three horizontal bands are not accepted and stay on the page. The columns
  // are 100 pt wide in both cases, so the three vertical bands are still consumed.
  const Case cases[] = {{"20 pt rows", 20.0f, CellBorderStyle::kSingle, 0},
                        {"15 pt rows", 15.0f, CellBorderStyle::kNone, 3}};
  for (const Case& c : cases) {
    const Rect box{100, 100, 300, 100 + 2 * c.row_height};
    TableObject table = ruled_grid(box, 2, 2);
    std::vector<PathObject> paths = band_grid(box);
    Reports reports;
    TableParser::match_filled_table_cell_borders(table, paths, reports.sink());
    for (const CellBorderInfo& info : table.row_borders) {
      EXPECT_EQ(info.top.style, c.top) << c.name;
      EXPECT_EQ(info.bottom.style, c.top) << c.name;
      EXPECT_EQ(info.left.style, CellBorderStyle::kSingle) << c.name;
      EXPECT_FLOAT_EQ(info.left.width, 4.0f) << c.name;
    }
    if (c.top == CellBorderStyle::kSingle) {
      // Entry 3 is the bottom right cell, so this checks the band on the outer bottom edge; the
      // width is the band's thickness.
      EXPECT_FLOAT_EQ(table.row_borders[3].bottom.width, 4.0f) << c.name;
    }
    EXPECT_EQ(paths.size(), c.left_on_page) << c.name;
    // Each of the six bands is either still in paths or reported once as a border: 6 - 0 = 6 for
    // tall rows and 6 - 3 = 3 for low ones.
    EXPECT_EQ(reports.count(PathConsumptionReason::kTableBorder), 6 - c.left_on_page) << c.name;
  }
}

TEST(FilledCellBordersTest, HighlightBandBehindAWordStaysOnThePage) {
  const Rect box{100, 100, 300, 140};
  TableObject table = ruled_grid(box, 2, 2);
  // One text list per cell must exist before the first one is indexed below.
  table.cell_texts.resize(4);
  nimbel::common::TextObject paragraph;
  paragraph.lines.emplace_back().spans.push_back(morvent::testing::text_span("word", {110, 105, 150, 115}));
  table.cell_texts[0].push_back(paragraph);
  // The band covers y 108 to 112, across the middle of the word at y 105 to 115, and sticks out 2
  // pt on its left and right. It is as thin as a border band but lies inside the first cell.
  std::vector<PathObject> paths{band(108, 108, 152, 112, Color{255, 240, 0, 255})};
  TableParser::match_filled_table_cell_borders(table, paths, {});
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_TRUE(table.row_borders.empty());  // nothing to match: the table is not touched
}

TEST(FilledCellBordersTest, CrossingPiecesGoWithTheirBandsAndForeignShapesAreNoBands) {
  const Rect box{100, 100, 300, 140};
  TableObject table = ruled_grid(box, 2, 2);
  std::vector<PathObject> paths = band_grid(box);
  // The piece is 4 x 4 and centred on the corner (300, 100), where the top and right bands cross.
  paths.push_back(tagged(band(298, 98, 302, 102), 7));  // square piece at a crossing
  PathObject curved = band(100, 60, 300, 64);
  // One edge is turned into a curve while the bbox is moved onto the middle row line, y 118 to
  // 122. By its box alone it would pass as a band, so only the outline can rule it out.
  curved.commands[2].type = ShapeType::kCurveTo;
  curved.bbox = {100, 118, 300, 122};
  paths.push_back(tagged(curved, 8));
  TableParser::match_filled_table_cell_borders(table, paths, {});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].source_object_id, 8u);
}

// A 2 x 2 table over (100,100)-(300,140) ruled by one polyline: the frame and the middle row
// line, not the middle column line.
std::vector<nimbel::common::PathCommand> frame_and_row_line() {
  // The frame returns to (100, 100) by a drawn line, not a close command. The pen then goes down
  // the left edge to (100, 120) before crossing, so the upper half of that edge is drawn twice.
  return {move_to(100, 100), line_to(300, 100), line_to(300, 140), line_to(100, 140),
          line_to(100, 100), line_to(100, 120), line_to(300, 120)};
}

// Left unclassified because the path as a whole is neither a single line nor a rectangle.
PathObject polyline(std::vector<nimbel::common::PathCommand> commands) {
  PathObject path = stroked(std::move(commands), 0.5f);
  path.stroke_color = kBlack;
  path.shape_type = ShapeType::kUnclassified;
  return path;
}

TEST(CompositeBordersTest, OpenPolylineGridIsConsumedAndWritesTheMissingSides) {
  const Rect box{100, 100, 300, 140};
  TableObject table = ruled_grid(box, 2, 2);
  // Only row_borders is sized here. The loop below reads entries up to 3 in both lists, so the
  // call itself has to fill col_borders.
  table.row_borders.resize(4);
  // Same colour and style as the polyline but 0.75 wide instead of 0.5, so the final check can
  // tell whether this side was overwritten.
  table.row_borders[0].top = {0.75f, kBlack, CellBorderStyle::kSingle, 0.0f, 1.0};
  std::vector<PathObject> paths{polyline(frame_and_row_line())};
  Reports reports;
  TableParser::match_stroked_composite_table_borders(table, paths, reports.sink());
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(reports.count(PathConsumptionReason::kTableBorder), 1u);
  // Entries run row by row: 0 and 1 are the upper cells, 2 and 3 the lower ones. The row line at y
  // 120 must therefore show as the bottom of 0 and as the top of 2.
  for (const auto* borders : {&table.row_borders, &table.col_borders}) {
    const std::vector<CellBorderInfo>& b = *borders;
    EXPECT_EQ(b[0].left.style, CellBorderStyle::kSingle);
    EXPECT_EQ(b[0].bottom.style, CellBorderStyle::kSingle);
    EXPECT_EQ(b[2].top.style, CellBorderStyle::kSingle);
    EXPECT_EQ(b[3].right.style, CellBorderStyle::kSingle);
    EXPECT_FLOAT_EQ(b[3].right.width, 0.5f);
    EXPECT_EQ(b[0].right.style, CellBorderStyle::kNone);  // the middle column is not ruled
    EXPECT_EQ(b[1].left.style, CellBorderStyle::kNone);
  }
  EXPECT_FLOAT_EQ(table.row_borders[0].top.width, 0.75f);  // an equivalent border stays
}

TEST(CompositeBordersTest, PathsThatAreNotWhollyCellSidesStayAndWriteNothing) {
  struct Case {
    const char* name;
    PathObject path;
  };
  // All its strokes lie on outer cell sides; it differs from an accepted path in ending with a
  // close command.
  PathObject closed = polyline({move_to(100, 100), line_to(300, 100), line_to(300, 140), line_to(100, 140), close_path()});
  // The last stroke runs from (300, 140) to (100, 100) and follows no cell side, which rules out
  // the whole path, including its two good strokes.
  PathObject diagonal = polyline({move_to(100, 100), line_to(300, 100), line_to(300, 140), line_to(100, 100)});
  PathObject dashed = polyline(frame_and_row_line());
  // The commands are those the test above sees consumed, so the dash pattern is the only reason to
  // refuse.
  dashed.dash_array = {3.0f, 2.0f};
  // Runs back and forth along the top edge: four commands on a real cell side, but no vertical
  // stroke.
  PathObject horizontal_only = polyline({move_to(100, 100), line_to(300, 100), line_to(100, 100), line_to(300, 100)});
  std::vector<nimbel::common::PathCommand> through = frame_and_row_line();
  // The step down to (300, 130) still follows the right edge; the next one crosses at y 130,
  // halfway between 120 and 140.
  through.push_back(line_to(300, 130));
  through.push_back(line_to(100, 130));  // across the middle of the second row
  const Case cases[] = {{"closed outline", closed},
                        {"diagonal stroke", diagonal},
                        {"dashed", dashed},
                        {"only horizontal strokes", horizontal_only},
                        {"stroke through the cells", polyline(through)}};
  for (const Case& c : cases) {
    TableObject table = ruled_grid({100, 100, 300, 140}, 2, 2);
    std::vector<PathObject> paths{c.path};
    TableParser::match_stroked_composite_table_borders(table, paths, {});
    EXPECT_EQ(paths.size(), 1u) << c.name;
    // Holds both when row_borders stays empty and when it is filled with unset sides.
    for (const CellBorderInfo& info : table.row_borders) {
      for (const BorderInfo* side : sides(info)) EXPECT_EQ(side->style, CellBorderStyle::kNone) << c.name;
    }
  }
}

TEST(CellBackgroundTest, FillRepeatingACellBackgroundIsRemovedAndOthersStay) {
  TableObject table = ruled_grid({100, 100, 300, 140}, 2, 2);
  table.cell_colors = {kGrey, kWhite, kWhite, kWhite};
  // Path 1 has the box and colour of the first cell and goes. Path 2 is white like three of the
  // cells, but covers far more than any of them, so it stays: colour alone is not enough. Path 3
  // has the right box in the wrong colour, so the box alone is not enough either.
  std::vector<PathObject> paths{tagged(band(100, 100, 200, 120, kGrey), 1), tagged(band(0, 0, 600, 800, kWhite), 2),
                                tagged(band(100, 100, 200, 120, kRed), 3)};
  Reports reports;
  TableParser::match_table_cell_background(table, paths, reports.sink());
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].source_object_id, 2u);
  EXPECT_EQ(paths[1].source_object_id, 3u);
  const std::vector<std::pair<uint32_t, PathConsumptionReason>> expected{{1, PathConsumptionReason::kTableBackground}};
  EXPECT_EQ(reports.seen, expected);
}

}  // namespace
