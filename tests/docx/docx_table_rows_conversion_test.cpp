// Row heights of a recognised ruled table through a whole DOCX conversion.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/data_table_fixtures.h"
#include "pdf/reader_test_support.h"

namespace morvent::conversion::docx::testing {
namespace {

class DocxTableRowsConversionTest : public morvent::base::testing::ReaderTest {};

// Rows whose fitted text is proven to fit keep the source height exactly; the others are
// minimums; every row has a height.
TEST_F(DocxTableRowsConversionTest, ProvenRowsAreExact) {
  const morvent::testing::ScratchFolder scratch;
  const auto parts = morvent::testing::convert_to_docx(morvent::fixtures::ruled_data_table_pdf(),
                                                       scratch.file("out.docx"), morvent::testing::host_docx_options());
  pugi::xml_document body;
  morvent::testing::parse_part(parts, "word/document.xml", body);
  const std::size_t rows = body.select_nodes("//w:tbl/w:tr").size();
  const std::size_t exact = body.select_nodes("//w:tbl/w:tr/w:trPr/w:trHeight[@w:hRule='exact']").size();
  const std::size_t at_least = body.select_nodes("//w:tbl/w:tr/w:trPr/w:trHeight[@w:hRule='atLeast']").size();
  ASSERT_GT(rows, 0u);
  EXPECT_GT(exact, 0u);
  EXPECT_EQ(exact + at_least, rows);
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
