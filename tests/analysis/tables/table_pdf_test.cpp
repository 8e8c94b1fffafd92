// End to end: a ruled table of a PDF page through extraction and object analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "fixtures/pdf_fixtures.h"
#include "model/page_object.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"
#include "api/scratch_folder.h"

namespace {

using morvent::testing::process_scratch_folder;
using nimbel::common::ConvertType;

// A DOCX conversion without a writer that shows the extracted pages.
class TableConverter : public morvent::common::Converter {
 public:
  // Only the input path varies between tests; the scratch folder is the one shared by the whole
  // test process.
  explicit TableConverter(const std::string& input)
      : Converter(input, "", process_scratch_folder().path(), ConvertType::kDocx,
                  morvent::base::InternalConvertOptions{}) {}
  // Reports success at once, so a run that reaches the save step writes nothing and the extracted
  // pages remain the result.
  int save_document() override { return morvent::base::kSuccess; }
  // Must run before pages() is read, since the tests expect this call to fill document.pages.
  int extract() { return parse_document_original_data(); }
  const std::vector<nimbel::common::Page>& pages() const { return document.pages; }
};

class TablePdfTest : public morvent::base::testing::ReaderTest {};

// The pointers refer to tables inside page.objects, nothing is copied, so they hold only while the
// converter that owns the page is alive and its pages are unchanged.
std::vector<const nimbel::common::TableObject*> page_tables(const nimbel::common::Page& page) {
  std::vector<const nimbel::common::TableObject*> tables;
  for (const nimbel::common::PageObject& object : page.objects) {
    if (object.get_table() != nullptr) tables.push_back(object.get_table());
  }
  return tables;
}

TEST_F(TablePdfTest, SampleRuledTableBecomesOneTableWithItsCellText) {
  TableConverter converter(morvent::fixtures::sample_pdf());
  ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
  // Stops the test here, because pages()[0] below would index an empty vector.
  ASSERT_FALSE(converter.pages().empty());
  const std::vector<const nimbel::common::TableObject*> tables = page_tables(converter.pages()[0]);
  ASSERT_EQ(tables.size(), 1u);
  const nimbel::common::TableObject& table = *tables[0];
  EXPECT_EQ(table.rows, 3);
  EXPECT_EQ(table.cols, 3);
  ASSERT_EQ(table.cell_texts.size(), 9u);
  // Cells run row by row: entry i belongs to row i / 3 and column i % 3, counted from 0, so "1.20"
  // at index 5 is row 1, column 2.
  const char* expected[] = {"Item", "Count", "Price", "Apples", "3", "1.20", "Pears", "5", "2.10"};
  for (std::size_t i = 0; i < 9; ++i) {
    // Each cell must hold exactly one paragraph, and the assertion also guards the [0] on the next
    // line.
    ASSERT_EQ(table.cell_texts[i].size(), 1u) << i;
    EXPECT_EQ(table.cell_texts[i][0].get_text(false), expected[i]) << i;
  }
}

// The drawn rules become single cell borders on every side and leave the page's lines.
TEST_F(TablePdfTest, SampleRuledTableTakesItsRulesAsCellBorders) {
  TableConverter converter(morvent::fixtures::sample_pdf());
  ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
  ASSERT_FALSE(converter.pages().empty());
  const nimbel::common::Page& page = converter.pages()[0];
  const std::vector<const nimbel::common::TableObject*> tables = page_tables(page);
  ASSERT_EQ(tables.size(), 1u);
  const nimbel::common::TableObject& table = *tables[0];
  // Despite its name, row_borders has one entry per cell, in step with table_cells, so the index
  // below is a cell number.
  ASSERT_EQ(table.row_borders.size(), table.table_cells.size());
  for (std::size_t i = 0; i < table.row_borders.size(); ++i) {
    const auto& info = table.row_borders[i];
    for (const auto* side : {&info.left, &info.top, &info.right, &info.bottom}) {
      EXPECT_EQ(side->style, nimbel::common::CellBorderStyle::kSingle) << "cell " << i;
      EXPECT_GT(side->width, 0.0f) << "cell " << i;
    }
  }
  const nimbel::common::Rect& box = table.rect;
  for (const auto& line : page.paths.line_segments) {
    // Two points of slack on each side let a rule drawn on the table's edge count as inside: with
    // a left edge at 100, a line starting at 98.5 still does. A line that sticks out further on
    // one side is not held against the table.
    const bool inside = line.bbox.left >= box.left - 2 && line.bbox.right <= box.right + 2 &&
                        line.bbox.top >= box.top - 2 && line.bbox.bottom <= box.bottom + 2;
    EXPECT_FALSE(inside) << line.bbox.left << "," << line.bbox.top;
  }
}

}  // namespace
