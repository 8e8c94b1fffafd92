// Tables in the shapes offices publish, and pages that only look like tables, through DOCX and
// XLSX: the written table holds exactly the rows, columns, cells and spans a reader sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/table_shape_fixtures.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace table_shapes {
namespace {

using morvent::fixtures::SeenCell;
using morvent::fixtures::SeenTable;
using morvent::fixtures::TableLookalike;
using morvent::fixtures::TableShape;
using morvent::testing::ScratchFolder;

// The defaults describe an empty cell of one slot, which is what the grid builders put into a slot
// before they know more.
struct Cell {
  int row_span = 1;
  int col_span = 1;
  std::string text;

  bool operator==(const Cell&) const = default;
};

// Cells by the (row, column) of their top-left slot, 1-based.
using Grid = std::map<std::pair<int, int>, Cell>;

// Grid is only an alias of std::map, but gtest still finds this operator when it prints a failure,
// because Cell as a template argument brings its namespace into the lookup.
std::ostream& operator<<(std::ostream& out, const Grid& grid) {
  for (const auto& [slot, cell] : grid) {
    out << "\n  (" << slot.first << "," << slot.second << ") " << cell.row_span << "x" << cell.col_span << " '"
        << cell.text << "'";
  }
  return out;
}

// Every slot a cell of its own, except where a seen cell spans it.
Grid seen_grid(const SeenTable& table) {
  Grid grid;
  for (int r = 1; r <= table.rows; ++r) {
    for (int c = 1; c <= table.cols; ++c) grid[{r, c}] = {};
  }
  for (const SeenCell& cell : table.cells) {
    // Clears all slots under the cell, its own included, and the line after the loop puts the
    // top-left one back. A 2 x 2 cell in a 3 x 3 grid leaves 9 - 4 + 1 = 6 entries.
    for (int r = cell.row; r < cell.row + cell.row_span; ++r) {
      for (int c = cell.col; c < cell.col + cell.col_span; ++c) grid.erase({r, c});
    }
    grid[{cell.row, cell.col}] = {cell.row_span, cell.col_span, cell.text};
  }
  return grid;
}

// The host's options: images and annotations kept; DOCX text flowing in the body.
CConvertOptions host_options(bool docx) {
  // The braces zero every field, so an option not set below is off or 0.
  CConvertOptions options{};
  options.extract_images = true;
  options.extract_annotations = true;
  options.image_scale = 2.0f;
  options.ocr_mode = 2;
  options.image_type = 3;
  options.layout_mode = docx ? 1 : 0;
  return options;
}

// Joins the text of all runs below the node without a separator, so several paragraphs in one cell
// run together.
std::string text_of(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xpath_node& t : node.select_nodes(".//w:t")) text += t.node().text().get();
  return text;
}

// Rebuilds the grid from the cells alone. The column of a cell is found by adding up the spans
// before it in its row, and a vertically merged cell adds a row to its anchor instead of an entry
// of its own.
Grid docx_grid(const pugi::xml_node& table) {
  Grid grid;
  int row = 0;
  for (const pugi::xml_node& tr : table.children("w:tr")) {
    ++row;
    int col = 1;
    for (const pugi::xml_node& tc : tr.children("w:tc")) {
      const pugi::xml_node properties = tc.child("w:tcPr");
      // A missing gridSpan counts as 1, and the lower limit keeps a value of 0 from leaving the
      // next cell in the same column.
      const int span = std::max(1, properties.child("w:gridSpan").attribute("w:val").as_int(1));
      const pugi::xml_node merge = properties.child("w:vMerge");
      // A vMerge without a value means "continue" in WordprocessingML, so anything other than
      // "restart" extends the cell above.
      if (merge && std::string(merge.attribute("w:val").value()) != "restart") {
        // Continued cells have no entry, so the search passes over them up to the anchor: for a
        // merge of rows 1 to 3, row 3 finds nothing in row 2 and extends the cell in row 1. The
        // anchor must start in the same column.
        for (int above = row - 1; above >= 1; --above) {
          const auto anchor = grid.find({above, col});
          if (anchor != grid.end()) {
            ++anchor->second.row_span;
            break;
          }
        }
      } else {
        grid[{row, col}] = {1, span, text_of(tc)};
      }
      // Also runs for continued cells, because they take up their columns in this row too.
      col += span;
    }
  }
  return grid;
}

// Turns a cell reference into (row, column), the key order of Grid. Letters are digits in base 26
// starting at 1: in "AB12" A gives 1, B gives 1 * 26 + 2 = 28, and the result is (12, 28). It
// expects capital letters.
std::pair<int, int> slot_of(const std::string& reference) {
  int col = 0;
  std::size_t i = 0;
  for (; i < reference.size() && std::isalpha(static_cast<unsigned char>(reference[i])); ++i) {
    col = col * 26 + (reference[i] - 'A' + 1);
  }
  return {std::atoi(reference.c_str() + i), col};
}

// The sheet's cells over the table's grid: merged ranges as spans, cells it left out empty.
Grid xlsx_grid(const std::map<std::string, std::string>& entries, const std::string& sheet, int rows, int cols) {
  std::vector<std::string> strings;
  pugi::xml_document shared;
  if (entries.count("xl/sharedStrings.xml")) shared.load_string(entries.at("xl/sharedStrings.xml").c_str());
  // Cells refer to shared strings by position, so each entry is added, even one without text;
  // skipping one would shift all that follow.
  for (const pugi::xml_node& si : shared.child("sst").children("si")) {
    std::string text;
    // A string with mixed formatting is stored in several pieces, which are joined here.
    for (const pugi::xpath_node& t : si.select_nodes(".//t")) text += t.node().text().get();
    strings.push_back(text);
  }
  pugi::xml_document xml;
  xml.load_string(entries.at(sheet).c_str());
  Grid grid;
  // Fills the expected slots first, because a sheet may leave out empty cells. A written cell
  // beyond rows x cols adds an entry and makes the comparison fail on size.
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) grid[{r, c}] = {};
  }
  for (const pugi::xpath_node& found : xml.select_nodes("//c")) {
    const pugi::xml_node c = found.node();
    const std::string value = c.child("v").text().get();
    const bool shared_string = std::string(c.attribute("t").value()) == "s";
    // With type "s" the value is an index into the shared strings; otherwise it is the content
    // itself. An index past the end throws and fails the test.
    grid[slot_of(c.attribute("r").value())].text = shared_string ? strings.at(std::stoul(value)) : value;
  }
  // Must follow the loop over the cells. A sheet can also write the covered cells of a merged
  // range, and read in the other order they would come back as cells of their own.
  for (const pugi::xpath_node& found : xml.select_nodes("//mergeCell")) {
    const std::string range = found.node().attribute("ref").value();
    // For "B2:C4" the corners are (2, 2) and (4, 3), so the cell at (2, 2) gets 3 rows and 2
    // columns and the other five slots go.
    const auto [first_row, first_col] = slot_of(range.substr(0, range.find(':')));
    const auto [last_row, last_col] = slot_of(range.substr(range.find(':') + 1));
    for (int r = first_row; r <= last_row; ++r) {
      for (int c = first_col; c <= last_col; ++c) {
        if (r != first_row || c != first_col) grid.erase({r, c});
      }
    }
    grid[{first_row, first_col}].row_span = last_row - first_row + 1;
    grid[{first_row, first_col}].col_span = last_col - first_col + 1;
  }
  return grid;
}

// A sheet writes "0.10" as the number 0.1: such texts count as equal.
bool same_cell_value(const std::string& seen, const std::string& written) {
  if (seen == written) return true;
  char* seen_end = nullptr;
  char* written_end = nullptr;
  const double a = std::strtod(seen.c_str(), &seen_end);
  const double b = std::strtod(written.c_str(), &written_end);
  // Both texts must be numbers to their last character: "3 kg" stops strtod early and is compared
  // as text alone. The checks for empty text matter because strtod reads it as 0 and stops at its
  // end, which would make an empty cell equal to "0".
  return !seen.empty() && !written.empty() && *seen_end == '\0' && *written_end == '\0' && a == b;
}

void expect_same_grid(const Grid& seen, const Grid& written) {
  // Equal sizes are settled first, so the second iterator cannot run past its end. Both maps are
  // sorted by slot, so the same step of the loop looks at the same position in each.
  bool same = seen.size() == written.size();
  for (auto s = seen.begin(), w = written.begin(); same && s != seen.end(); ++s, ++w) {
    same = s->first == w->first && s->second.row_span == w->second.row_span &&
           s->second.col_span == w->second.col_span && same_cell_value(s->second.text, w->second.text);
  }
  // Prints both grids in full, since the loop stops at the first difference and does not say
  // where.
  EXPECT_TRUE(same) << "seen:" << seen << "\nwritten:" << written;
}

pugi::xml_document document_xml(const std::string& docx) {
  pugi::xml_document xml;
  const auto entries = morvent::fixtures::zip_entries(docx);
  // A package without this part gives an empty document, so the caller's check on the number of
  // tables fails instead of at() throwing.
  if (entries.count("word/document.xml")) xml.load_string(entries.at("word/document.xml").c_str(), morvent::fixtures::kKeepBlanks);
  return xml;
}

std::size_t sheet_count(const std::map<std::string, std::string>& entries) {
  pugi::xml_document workbook;
  // A missing workbook counts as 0 sheets.
  if (entries.count("xl/workbook.xml")) workbook.load_string(entries.at("xl/workbook.xml").c_str());
  return workbook.select_nodes("//sheet").size();
}

struct ShapeCase {
  const char* name;
  TableShape shape;
};

// The parameter comes in through WithParamInterface, because ReaderTest already brings the gtest
// base class; TestWithParam would add a second one.
class TableShapeTest : public morvent::base::testing::ReaderTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TableShapeTest, WordAndSheetHoldTheTableAReaderSees) {
  const std::string input = morvent::fixtures::table_shape_pdf(GetParam().shape);
  ASSERT_FALSE(input.empty());
  const SeenTable seen = morvent::fixtures::seen_table(GetParam().shape);
  const ScratchFolder scratch;

  const std::string docx = scratch.file("table.docx");
  ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", docx.c_str(), host_options(true), nullptr), 0);
  EXPECT_OOXML_VALID(docx);
  const pugi::xml_document xml = document_xml(docx);
  const pugi::xpath_node_set tables = xml.select_nodes("//w:tbl");
  // Exactly one, also for the table continued on the next page: its two parts have to be joined.
  ASSERT_EQ(tables.size(), 1u);
  const pugi::xml_node table = tables.first().node();
  // The declared columns and rows are counted separately, because docx_grid looks at cells alone
  // and would miss a gridCol that no cell uses or a row without cells.
  EXPECT_EQ(table.select_nodes("w:tblGrid/w:gridCol").size(), static_cast<std::size_t>(seen.cols));
  EXPECT_EQ(table.select_nodes("w:tr").size(), static_cast<std::size_t>(seen.rows));
  expect_same_grid(seen_grid(seen), docx_grid(table));

  const std::string xlsx = scratch.file("table.xlsx");
  ASSERT_EQ(Zorv_StartPDFToExcel(input.c_str(), "", xlsx.c_str(), host_options(false), nullptr), 0);
  EXPECT_OOXML_VALID(xlsx);
  const auto entries = morvent::fixtures::zip_entries(xlsx);
  // The sheet is read by a fixed part name below, so this first makes sure that there is just one.
  ASSERT_EQ(sheet_count(entries), 1u);
  expect_same_grid(seen_grid(seen), xlsx_grid(entries, "xl/worksheets/sheet1.xml", seen.rows, seen.cols));
}

// Each case name becomes part of the test's name, where gtest accepts letters, digits and
// underscores, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, TableShapeTest,
                         ::testing::Values(ShapeCase{"FilledRuleGrid", TableShape::kFilledRuleGrid},
                                           ShapeCase{"FilledCellGrid", TableShape::kFilledCellGrid},
                                           ShapeCase{"Booktabs", TableShape::kBooktabs},
                                           ShapeCase{"Unruled", TableShape::kUnruled},
                                           ShapeCase{"ContinuedOnNextPage", TableShape::kContinuedOnNextPage},
                                           ShapeCase{"InsideDrawingFrame", TableShape::kInsideDrawingFrame},
                                           ShapeCase{"AcrossDrawingFrame", TableShape::kAcrossDrawingFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

// With AI layout asked for and no layout model installed, the page's own evidence still finds
// the table.
class TableWithoutLayoutModelTest : public morvent::base::testing::ReaderTest {};

TEST_F(TableWithoutLayoutModelTest, TheTableIsFoundAsWithoutAI) {
  const std::string input = morvent::fixtures::table_shape_pdf(TableShape::kBooktabs);
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("table.docx");
  CConvertOptions options = host_options(true);
  // The one option that differs from the Word run of the shape tests, so a failure here points to
  // the AI layout path.
  options.ai_layout = true;
  ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", docx.c_str(), options, nullptr), 0);
  const pugi::xml_document xml = document_xml(docx);
  const pugi::xpath_node_set tables = xml.select_nodes("//w:tbl");
  ASSERT_EQ(tables.size(), 1u);
  // The same expected grid as in the shape tests, so the fallback is held to the full result and
  // not just to finding some table.
  expect_same_grid(seen_grid(morvent::fixtures::seen_table(TableShape::kBooktabs)), docx_grid(tables.first().node()));
}

struct LookalikeCase {
  const char* name;
  TableLookalike page;
  const char* word;  // a word of the page's running text
};

// Takes its parameter the same way as TableShapeTest.
class TableLookalikeTest : public morvent::base::testing::ReaderTest,
                           public ::testing::WithParamInterface<LookalikeCase> {};

// No table is written; the workbook holds the page's text, as it does for a page without tables.
TEST_P(TableLookalikeTest, StaysText) {
  const std::string input = morvent::fixtures::table_lookalike_pdf(GetParam().page);
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("page.docx");
  ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", docx.c_str(), host_options(true), nullptr), 0);
  const pugi::xml_document xml = document_xml(docx);
  // An empty or missing document would also have no tables; the next check rules that out by
  // looking for a word of the text.
  EXPECT_EQ(xml.select_nodes("//w:tbl").size(), 0u);
  EXPECT_NE(text_of(xml.document_element()).find(GetParam().word), std::string::npos);

  const std::string xlsx = scratch.file("page.xlsx");
  ASSERT_EQ(Zorv_StartPDFToExcel(input.c_str(), "", xlsx.c_str(), host_options(false), nullptr), 0);
  const auto entries = morvent::fixtures::zip_entries(xlsx);
  EXPECT_EQ(sheet_count(entries), 1u);
  // Guards the at() below: without text cells the workbook might have no such part.
  ASSERT_TRUE(entries.count("xl/sharedStrings.xml"));
  // Searches the raw XML, so the word must stand unbroken within one piece of text; the Word check
  // above joins the runs first.
  EXPECT_NE(entries.at("xl/sharedStrings.xml").find(GetParam().word), std::string::npos);
}

// Each word has to occur in the running text of its page, since it is the proof that the content
// was kept when no table was made.
INSTANTIATE_TEST_SUITE_P(
    Lookalikes, TableLookalikeTest,
    ::testing::Values(LookalikeCase{"TwoColumnText", TableLookalike::kTwoColumnText, "gutter"},
                      LookalikeCase{"TabbedPriceList", TableLookalike::kTabbedPriceList, "croissants"},
                      LookalikeCase{"SingleRowPageHeader", TableLookalike::kSingleRowPageHeader, "warehouse"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace table_shapes
