#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "analysis/tables/ruled_table_classifier.h"
#include "analysis/tables/ruled_table_recognizer.h"
#include "fixtures/corpus_text.h"
#include "model/page.h"
#include "pdf/page_image_export.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "utils/vel_cv_utils.h"

namespace morvent::base::ruled_table_corpus {
namespace {

using testing::ReaderTest;

// Ruled tables of the corpus with their drawn rows and columns, counted on the rendered pages.
// `index` is the region's place among the ruled regions the page's rules compose.
struct DrawnTable {
  const char* document;
  int page;  // 1-based
  std::size_t index;
  int rows;
  int cols;
  std::size_t cells;  // logical cells: the grid less what spanning cells cover
};

const DrawnTable kDrawnTables[] = {
    {"exam_with_sexam_ar-DZ.pdf", 1, 0, 2, 8, 16},
    // Two rows only, inside the drawing frame round the page (which is no table).
    {"eskdx.pdf", 6, 0, 2, 2, 4},
    {"eskdx.pdf", 7, 0, 12, 2, 24},
    {"reportlab-userguide.pdf", 18, 0, 4, 3, 12},
    {"reportlab-userguide.pdf", 55, 0, 6, 3, 18},
    // A title row spanning the three columns over 19 rows.
    {"reportlab-userguide.pdf", 60, 0, 20, 3, 58},
    {"reportlab-userguide.pdf", 87, 0, 4, 5, 20},
    // Cells holding pictures, ruled cell by cell in several colours.
    {"reportlab-userguide.pdf", 89, 0, 4, 5, 20},
    // Two 2 x 2 spans.
    {"reportlab-userguide.pdf", 89, 1, 4, 5, 14},
};

// The page's ruled regions, each recognized from the path-only raster as the rules route does.
struct Recognized {
  int type = 0;
  bool ok = false;
  nimbel::common::TableObject table;
};

std::vector<Recognized> recognize_ruled_regions() {
  nimbel::common::Page page;
  page.page_width = PDFManager::get_page_width();
  page.page_height = PDFManager::get_page_height();
  PDFManager::get_page_paths(page, nullptr, nullptr);
  const cv::Mat raster = utils::PageImageExport::render_table_path();
  std::vector<Recognized> result;
  for (const nimbel::common::Object& region : core::PDFLayout::compose_table_without_ai(page.paths.line_segments, page.paths.non_line_paths)) {
    const cv::Mat crop = utils::VelCVUtils::image_crop(raster, region.rect);
    Recognized r;
    r.type = utils::RuledTableClassifier::classify_table_type(crop, region.rect, &page.paths.line_segments);
    r.table.rect = region.rect;
    r.ok = veltable::RuledTableRecognizer::predict_std_table(crop, r.table);
    result.push_back(std::move(r));
  }
  return result;
}

TEST_F(ReaderTest, RuledCorpusTablesGetTheirDrawnGrid) {
  for (const DrawnTable& drawn : kDrawnTables) {
    SCOPED_TRACE(std::string(drawn.document) + " page " + std::to_string(drawn.page));
    const std::filesystem::path path = fixtures::corpus_dir() / drawn.document;
    MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
    ASSERT_EQ(PDFManager::load_document(path.string(), ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(drawn.page - 1), nullptr);
    const std::vector<Recognized> regions = recognize_ruled_regions();
    ASSERT_GT(regions.size(), drawn.index);
    const Recognized& r = regions[drawn.index];
    EXPECT_EQ(r.type, 2);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.table.rows, drawn.rows);
    EXPECT_EQ(r.table.cols, drawn.cols);
    EXPECT_EQ(r.table.table_cells.size(), drawn.cells);
    // Cells are in page points, inside the region.
    for (const auto& [position, box] : r.table.table_cells) {
      EXPECT_TRUE(r.table.rect.contain_rect(box));
    }
    PDFManager::close_document();
  }
}

}  // namespace
}  // namespace morvent::base::ruled_table_corpus
