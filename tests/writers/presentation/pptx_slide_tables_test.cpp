/*
 * Checks the XML that SlideWriter produces for tables: the graphic frame, the merge attributes,
 * borders and fills of its cells, and the paragraphs inside them. Most tests build a TableObject,
 * pass it to the writer of a fresh SlideHarness and read the result back from the slide's shape
 * tree. The texts follow the order of table_cells, and the lists for texts, colours and row
 * heights may be shorter than the table, in which case the expected XML holds the defaults.
 * Lengths are given in points and written multiplied by 12700, so an edge at 50 becomes 635000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "../markup/markup_test_support.h"
#include "pptx_test_support.h"

namespace velppt::testing {
namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::ObjectType;
using nimbel::common::TableObject;

constexpr const char* kSpacer =
    "<a:p><a:pPr><a:lnSpc><a:spcPts val=\"1\"/></a:lnSpc></a:pPr><a:r><a:rPr sz=\"100\"/><a:t/></a:r></a:p>";
constexpr const char* kBodyStart =
    "<a:txBody><a:bodyPr lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\"/><a:lstStyle/>";
// Left open on purpose: a test appends "/>" for properties without children, or ">" with the lines
// and fill and then the closing tag.
constexpr const char* kMargins = "<a:tcPr marL=\"0\" marT=\"0\" marR=\"0\" marB=\"0\"";

std::string cell_paragraph(const std::string& text) {
  return "<a:p><a:pPr algn=\"l\" marL=\"0\"/>" +
         plain_run(text) + "</a:p>";
}

std::string fill(const std::string& color) {
  return "<a:solidFill><a:srgbClr val=\"" + color + "\"/></a:solidFill>";
}

BorderInfo border(CellBorderStyle style, float width = 1.0f, nimbel::common::Color color = {255, 0, 0, 255}) {
  BorderInfo info;
  info.style = style;
  info.width = width;
  info.color = color;
  return info;
}

// Each position reads first row, last row, first column, last column, counted from 1 with both
// ends included, so {1, 1, 1, 2} is one cell over two columns. The cells get an empty rectangle,
// which is enough as long as no image has to be placed.
TableObject table_of_cells(int rows, int cols, std::vector<nimbel::common::CellPosition> cells) {
  TableObject table;
  table.rect = {50, 50, 250, 150};
  table.rows = rows;
  table.cols = cols;
  for (const auto& cell : cells) table.table_cells.push_back({cell, {}});
  return table;
}

TEST(SlideTablesTest, TableWithASpanningHeadIsWrittenExactly) {
  SlideHarness h;
  // Three cells fill four positions: the head covers both columns of row 1, so the writer must
  // still emit a second "a:tc" there, marked hMerge.
  TableObject table = table_of_cells(2, 2, {{1, 1, 1, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}});
  table.width_of_cols = {100, 50};
  // Only the first of the two rows has a height: 20 x 12700 = 254000, and the second row is
  // expected with h="0".
  table.height_of_rows = {20};
  // One colour for three cells: 238 is EE in hex for the head, and the two cells without an entry
  // come out white.
  table.cell_colors = {{238, 238, 238, 255}};
  CellBorderInfo head;
  head.left = border(CellBorderStyle::kSingle);
  table.row_borders = {head};
  table.cell_texts = {{morvent::markup::testing::text_of(ObjectType::kParagraph, "Head")},
                      {morvent::markup::testing::text_of(ObjectType::kParagraph, "a")}};
  h.writer.add_table(&table, false);
  // The position under the head holds one empty paragraph without the spacer. It has neither fill
  // nor line here, although the head itself has a left line.
  const std::string covered = std::string(kBodyStart) + "<a:p><a:pPr/></a:p></a:txBody>" + kMargins + "/>";
  EXPECT_EQ(h.shape(0),
            "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"1000\" name=\"Table 1000\"/>"
            "<p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x=\"635000\" y=\"635000\"/>"
            "<a:ext cx=\"2540000\" cy=\"1270000\"/></p:xfrm><a:graphic><a:graphicData "
            "uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl><a:tblPr firstRow=\"1\">"
            "<a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId></a:tblPr><a:tblGrid>"
            "<a:gridCol w=\"1270000\"/><a:gridCol w=\"635000\"/></a:tblGrid>"
            "<a:tr h=\"254000\"><a:tc gridSpan=\"2\">" + std::string(kBodyStart) + kSpacer +
                cell_paragraph("Head") + "</a:txBody>" + kMargins +
                "><a:lnL w=\"12700\">" + fill("FF0000") + "<a:prstDash val=\"solid\"/></a:lnL>" + fill("EEEEEE") +
                "</a:tcPr></a:tc><a:tc hMerge=\"1\">" + covered + "</a:tc></a:tr>"
                "<a:tr h=\"0\"><a:tc>" + kBodyStart + kSpacer + cell_paragraph("a") + "</a:txBody>" + kMargins +
                ">" + fill("FFFFFF") + "</a:tcPr></a:tc><a:tc>" + kBodyStart + kSpacer + "</a:txBody>" +
                kMargins + ">" + fill("FFFFFF") + "</a:tcPr></a:tc></a:tr>"
                "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>");
}

// The attributes of every "a:tc" of the table, row by row: "" for a plain cell, "-" for a
// position no cell starts, else the merge attributes.
std::vector<std::string> cell_marks(const TableObject& source) {
  SlideHarness h;
  // add_table takes a pointer to a non-const table, so the caller's table is copied first.
  TableObject table = source;
  h.writer.add_table(&table, false);
  std::vector<std::string> marks;
  for (pugi::xpath_node cell : h.shapes().front().select_nodes(".//a:tc")) {
    std::string mark;
    for (pugi::xml_attribute attribute : cell.node().attributes()) {
      // Every attribute ends in a blank, which is why the expected marks do too, as in "rowSpan=3
      // ".
      mark += std::string(attribute.name()) + "=" + attribute.value() + " ";
    }
    // A missing text body is what tells an unused position from a plain cell, since neither has
    // attributes. Covered positions do have a body and keep their merge marks.
    if (!cell.node().child("a:txBody")) mark = "-";
    marks.push_back(mark);
  }
  return marks;
}

TEST(SlideTablesTest, MergedCells) {
  struct Case {
    const char* name;
    TableObject table;
    std::vector<std::string> marks;
  };
  // In the two by two case the position right of the origin is marked hMerge, the one below it
  // vMerge, and the diagonal one both. A cell at row 3, column 3 of a 1 x 2 table leaves no trace.
  // When two cells start at the same position the first one decides its attributes, yet the wider
  // second one still marks column 2 as covered.
  const std::vector<Case> cases = {
      {"three rows", table_of_cells(3, 1, {{1, 3, 1, 1}}), {"rowSpan=3 ", "vMerge=1 ", "vMerge=1 "}},
      {"two by two", table_of_cells(2, 2, {{1, 2, 1, 2}}), {"rowSpan=2 gridSpan=2 ", "hMerge=1 ", "vMerge=1 ", "vMerge=1 hMerge=1 "}},
      {"uncovered and outside", table_of_cells(1, 2, {{1, 1, 1, 1}, {3, 3, 3, 3}}), {"", "-"}},
      {"first origin wins", table_of_cells(1, 2, {{1, 1, 1, 1}, {1, 1, 1, 2}}), {"", "hMerge=1 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(cell_marks(c.table), c.marks) << c.name;
}

TEST(SlideTablesTest, CoveredCellsRepeatTheOriginBordersWithoutFill) {
  SlideHarness h;
  TableObject table = table_of_cells(2, 1, {{1, 2, 1, 1}});
  CellBorderInfo borders;
  borders.left = border(CellBorderStyle::kDotted, 0.5f);
  // Style 7 has no name, so the line is still written, with an empty dash value. The width of 2 pt
  // gives 25400, and the 0.5 pt left line gives 6350.
  borders.bottom = border(static_cast<CellBorderStyle>(7), 2.0f, {0, 0, 255, 255});
  table.row_borders = {borders};
  h.writer.add_table(&table, false);
  const auto cells = h.shapes().front().select_nodes(".//a:tc");
  ASSERT_EQ(cells.size(), 2u);
  const std::string lines = "<a:lnL w=\"6350\">" + fill("FF0000") + "<a:prstDash val=\"dot\"/></a:lnL>"
                            "<a:lnB w=\"25400\">" + fill("0000FF") + "<a:prstDash val=\"\"/></a:lnB>";
  // The covered position carries the same left and bottom lines as its origin; only the origin
  // also gets a fill, white because the table names no colour.
  EXPECT_EQ(node_xml(cells[1].node().child("a:tcPr")), std::string(kMargins) + ">" + lines + "</a:tcPr>");
  EXPECT_EQ(node_xml(cells[0].node().child("a:tcPr")),
            std::string(kMargins) + ">" + lines + fill("FFFFFF") + "</a:tcPr>");
}

TEST(SlideTablesTest, CellImagesCanBeDrawnBeneathTheFrame) {
  const morvent::testing::ScratchFolder scratch;
  SlideHarness h;
  h.writer.set_image_temp_path(scratch.file("image"));
  TableObject table = table_of_cells(1, 1, {{1, 1, 1, 1}});
  // The single cell takes the whole table rectangle, 50 to 250 by 50 to 150, so the image at 60 to
  // 100 lies inside it.
  table.table_cells[0].second = table.rect;
  table.images.push_back(morvent::markup::testing::image_of(2, 2, {60, 60, 100, 100}));
  h.writer.add_table(&table, true);
  const auto shapes = h.shapes();
  ASSERT_EQ(shapes.size(), 2u);
  // Later shapes in the tree are drawn over earlier ones, so the picture has to come first. It
  // also takes the first id, 1000, which leaves 1001 for the table.
  EXPECT_STREQ(shapes[0].name(), "p:pic");
  EXPECT_STREQ(shapes[1].child("p:nvGraphicFramePr").child("p:cNvPr").attribute("name").value(), "Table 1001");
}

TEST(SlideTablesTest, BorderStyleNames) {
  // Several styles share a name, and a value beyond the known ones gives an empty string.
  const std::vector<std::pair<int, std::string>> cases = {{0, "solid"}, {1, "dot"},  {2, "dash"}, {3, "dash"},
                                                          {4, "solid"}, {5, "solid"}, {6, "none"}, {9, ""}};
  for (const auto& [style, name] : cases) {
    EXPECT_EQ(SlideWriter::convert_border_style(static_cast<CellBorderStyle>(style)), name) << style;
  }
}

// A cell's lines stay lines: one paragraph with a break between two lines.
TEST(SlideTablesTest, CellParagraphsFollowTheSpacer) {
  SlideHarness h;
  pugi::xml_document holder;
  pugi::xml_node body = holder.append_child("a:txBody");
  auto first = morvent::markup::testing::text_of(ObjectType::kParagraph, "one");
  first.first_line_indent = 2;
  first.left_indent = 4;
  first.line_spacing = 13.5f;
  // The expected space before is 300, a whole 3 pt, whereas the line spacing of 13.5 pt keeps its
  // half point as 1350.
  first.space_before = 2.5f;
  auto second = text_lines({0, 0, 10, 10}, {{span_of("two")}, {span_of("lines")}});
  h.writer.add_text_to_table_cell(body, {first, second});
  // Cutting 6 characters removes the closing "</a:p>" of the helper's paragraph, so that the break
  // and the second run can go inside it.
  EXPECT_EQ(node_xml(body),
            std::string("<a:txBody>") + kSpacer +
                "<a:p><a:pPr indent=\"25400\" algn=\"l\" marL=\"50800\"><a:lnSpc><a:spcPts val=\"1350\"/></a:lnSpc>"
                "<a:spcBef><a:spcPts val=\"300\"/></a:spcBef></a:pPr>" + plain_run("one") + "</a:p>" +
                cell_paragraph("two").substr(0, cell_paragraph("two").size() - 6) + "<a:br/>" + plain_run("lines") +
                "</a:p></a:txBody>");
}

}  // namespace
}  // namespace velppt::testing
