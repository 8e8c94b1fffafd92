/*
 * Covers the table model and its XML together: tests change a table through its setters and
 * merges, then compare the written markup or the cell state. Merging is the central topic. A
 * horizontal merge widens one cell and leaves out the covered one, while a vertical merge keeps a
 * cell in each row and marks it as start or continuation. Some checks address a physical cell
 * through row().cell(), others go through cell(), which follows a merge to its root.
 */
#include "docx/writer/table_xml.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "docx/model/table.h"
#include "docx_test_support.h"
#include "drawing_test_support.h"

namespace razizov::testing {
namespace {

using model::CellVMerge;
using model::Table;
using nimbel::common::CellBorderStyle;

// A w:tc has to contain a paragraph, so the writer supplies this one for cells without content.
const std::string kEmptyParagraph = "<w:p><w:pPr/></w:p>";
// Border sizes are in eighths of a point, so 4 is half a point.
const std::string kDefaultTblPr =
    R"(<w:tblPr><w:tblW w:w="0" w:type="auto"/><w:tblBorders>)"
    R"(<w:top w:val="single" w:sz="4" w:color="auto"/><w:left w:val="single" w:sz="4" w:color="auto"/>)"
    R"(<w:bottom w:val="single" w:sz="4" w:color="auto"/><w:right w:val="single" w:sz="4" w:color="auto"/>)"
    R"(<w:insideH w:val="single" w:sz="4" w:color="auto"/><w:insideV w:val="single" w:sz="4" w:color="auto"/>)"
    R"(</w:tblBorders></w:tblPr>)";

std::string table_xml(const Table& table) {
  return WriterHarness().write(table, serialize::detail::kEmitAllFlow);
}

std::string cell(const std::string& tcPr) { return "<w:tc>" + tcPr + kEmptyParagraph + "</w:tc>"; }

// Without column widths the grid is empty and the table width is automatic.
TEST(TableXml, NewTableWritesAllBordersAutoWidthAndEmptyCells) {
  const std::string row = "<w:tr>" + cell("<w:tcPr/>") + cell("<w:tcPr/>") + cell("<w:tcPr/>") + "</w:tr>";
  EXPECT_EQ(table_xml(Table(2, 3)), "<w:tbl>" + kDefaultTblPr + "<w:tblGrid/>" + row + row + "</w:tbl>");
}

TEST(TableXml, WidthsLayoutAlignmentMarginsAndHeights) {
  Table table(1, 3);
  // Points become twentieths: 100 and 50 give 2000 and 1000, and their sum of 3000 is the table
  // width. Two widths for three columns give two grid columns.
  table.setTableColumnWidthsPt({100, 50});
  table.setAlignment(nimbel::common::AlignmentType::kRight);
  table.setTableLeftIndent(120, "dxa");
  table.setCellMarginLeft(80, "dxa");
  table.setCellMarginTop(10, "dxa");
  // 0.3 pt times 8 is 2.4 and is written as 2. The style none still writes each border, with its
  // size and colour, instead of leaving it out.
  table.setOutsideBorders(CellBorderStyle::kNone, 0.3, "FF0000");
  table.setInsideBorders(CellBorderStyle::kDouble, 1, "auto");
  // The height is set on a cell but written as a property of its row.
  table.row(0).cell(1).setHeight(300, "exact");
  // An empty colour means no shading element.
  table.row(0).cell(2).setFillColor("");
  const std::string xml = table_xml(table);
  EXPECT_EQ(xml.substr(0, xml.find("<w:tr>")),
            R"(<w:tbl><w:tblPr><w:tblW w:w="3000" w:type="dxa"/><w:jc w:val="end"/>)"
            R"(<w:tblInd w:w="120" w:type="dxa"/><w:tblBorders>)"
            R"(<w:top w:val="none" w:sz="2" w:color="FF0000"/><w:left w:val="none" w:sz="2" w:color="FF0000"/>)"
            R"(<w:bottom w:val="none" w:sz="2" w:color="FF0000"/><w:right w:val="none" w:sz="2" w:color="FF0000"/>)"
            R"(<w:insideH w:val="double" w:sz="8" w:color="auto"/><w:insideV w:val="double" w:sz="8" w:color="auto"/>)"
            R"(</w:tblBorders><w:tblLayout w:type="fixed"/>)"
            R"(<w:tblCellMar><w:top w:w="10" w:type="dxa"/><w:start w:w="80" w:type="dxa"/></w:tblCellMar>)"
            R"(</w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="1000"/></w:tblGrid>)");
  EXPECT_NE(xml.find(R"(<w:tr><w:trPr><w:trHeight w:val="300" w:hRule="exact"/></w:trPr>)"),
            std::string::npos);
  EXPECT_EQ(xml.find("w:shd"), std::string::npos);

  // Percent widths count in fiftieths of a percent, so 100 becomes 5000 and replaces the 3000 from
  // the columns.
  table.setWidthPercent(100);
  EXPECT_NE(table_xml(table).find(R"(<w:tblW w:w="5000" w:type="pct"/>)"), std::string::npos);
}

TEST(TableXml, HorizontalMergeWritesGridSpanAndDropsCoveredCell) {
  Table table(2, 3);
  table.row(0).cell(1).appendParagraph("gone");
  ASSERT_TRUE(table.mergeCells(0, 0, 0, 1));
  // The covered cell loses its content, so the paragraph appended above is gone from the model as
  // well as from the output.
  EXPECT_TRUE(table.row(0).cell(1).blocks.empty());
  const std::string xml = table_xml(table);
  EXPECT_NE(xml.find("<w:tr>" + cell(R"(<w:tcPr><w:gridSpan w:val="2"/></w:tcPr>)") +
                     cell("<w:tcPr/>") + "</w:tr>"),
            std::string::npos)
      << xml;
  // The upper cell spans two columns and the lower one a single column, so a vertical merge would
  // not be rectangular. Merging the lower pair first makes the spans equal, and the same call then
  // succeeds.
  EXPECT_FALSE(table.mergeCells(0, 0, 1, 0)) << "column spans differ";
  ASSERT_TRUE(table.mergeCells(1, 0, 1, 1));
  EXPECT_TRUE(table.mergeCells(0, 0, 1, 0));
}

TEST(TableXml, VerticalMergeWritesRestartAndContinue) {
  Table table(3, 2);
  table.row(1).cell(0).appendParagraph("moved out");
  EXPECT_FALSE(table.mergeCells(0, 0, 2, 0)) << "not adjacent";
  ASSERT_TRUE(table.mergeCells(0, 0, 1, 0));
  // cell() leads from the covered position to the merge root, while row(1).cell(0) would still
  // give the continuation cell itself.
  EXPECT_EQ(&table.cell(1, 0), &table.row(0).cell(0));
  const std::string xml = table_xml(table);
  EXPECT_NE(xml.find(cell(R"(<w:tcPr><w:vMerge w:val="restart"/></w:tcPr>)")), std::string::npos);
  EXPECT_NE(xml.find(cell(R"(<w:tcPr><w:vMerge w:val="continue"/></w:tcPr>)")), std::string::npos);
  EXPECT_EQ(xml.find("moved out"), std::string::npos);
  // The start (1, 0) is already part of a merge, so it resolves to (0, 0), and that root grows
  // from two rows to three.
  ASSERT_TRUE(table.mergeCells(1, 0, 2, 0));
  EXPECT_EQ(table.row(0).cell(0).rowSpan, 3);
  EXPECT_EQ(table.row(2).cell(0).vMerge, CellVMerge::Continue);
}

// The root at (0, 0) spans two rows, so widening it needs column 1 in both. The second row has no
// such cell, and the merge must find this out before it changes anything in the first.
TEST(TableXml, HorizontalMergeOverShortRowsChangesNothing) {
  Table table(2, 3);
  ASSERT_TRUE(table.mergeCells(0, 0, 1, 0));
  table.rows[1].cells.resize(1);  // the second row of the merge holds one cell only
  EXPECT_FALSE(table.mergeCells(0, 0, 0, 1));
  EXPECT_EQ(table.row(0).cell(0).colSpan, 1);
  EXPECT_FALSE(table.row(0).cell(1).covered);
}

// The setters run in a different order from the output, which follows the schema: width, borders,
// shading, text direction, vertical alignment. Borders that were not set are left out.
TEST(TableXml, CellPropertiesInSchemaOrder) {
  Table table(1, 1);
  model::TableCell& c = table.row(0).cell(0);
  c.setWidth(500, "dxa");
  c.setFillColor("D9D9D9");
  c.vAlign = 1;
  c.textDirection = 0;
  c.topBorder = Table::make_border(CellBorderStyle::kDotted, 1, "000000");
  c.tr2blBorder = Table::make_border(CellBorderStyle::kSingle, 0.5, "auto");
  c.appendParagraph("x");
  const std::string xml = table_xml(table);
  EXPECT_NE(xml.find(R"(<w:tcPr><w:tcW w:w="500" w:type="dxa"/><w:tcBorders>)"
                     R"(<w:top w:val="dotted" w:sz="8" w:color="000000"/><w:tr2bl w:val="single" w:sz="4" w:color="auto"/>)"
                     R"(</w:tcBorders><w:shd w:val="clear" w:fill="D9D9D9"/><w:textDirection w:val="btLr"/>)"
                     R"(<w:vAlign w:val="center"/></w:tcPr><w:p>)"),
            std::string::npos)
      << xml;
}

// Bad indexes are treated in two ways: access throws, while a merge with an end outside the table,
// or onto the same cell, returns false. A span of -3 is raised to 1 and a negative row count gives
// no rows.
TEST(TableModel, BadIndexesThrowAndSpansStayPositive) {
  Table table(1, 2);
  EXPECT_THROW(table.row(1), std::out_of_range);
  EXPECT_THROW(table.cell(0, 2), std::out_of_range);
  EXPECT_THROW(table.cell(-1, 0), std::out_of_range);
  EXPECT_FALSE(table.mergeCells(0, 0, 0, 0));
  EXPECT_FALSE(table.mergeCells(0, 0, 0, 5));
  table.row(0).cell(0).setColSpan(-3);
  EXPECT_EQ(table.row(0).cell(0).colSpan, 1);
  EXPECT_EQ(Table(-1, 4).rowCount(), 0);
}

TEST(TableModel, MergeRootCycleResolvesToTheStart) {
  Table table(1, 2);
  // Two cells name each other as root. Following the links must end, and from (0, 1) it comes back
  // to (0, 1).
  table.row(0).cell(0).mergeRoot = model::CellPosition{0, 1};
  table.row(0).cell(1).mergeRoot = model::CellPosition{0, 0};
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(table.resolveMergedRoot(0, 1), (model::CellPosition{0, 1}));
}

}  // namespace
}  // namespace razizov::testing
