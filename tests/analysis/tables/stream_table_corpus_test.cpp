/*
 * Runs stream table recognition over real corpus pages and compares the row and column counts with
 * those counted by eye. For each entry a document is opened, one page is loaded and its text spans
 * are read, the region is cropped from the rendered page, and crop and word boxes go to the
 * recognizer, which fills the table. The page calls take no document handle and rely on what
 * PDFManager has loaded, so they must follow load_document in this order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/tables/stream_table_recognizer.h"
#include "analysis/tables/stream_table_word_rects.h"
#include "fixtures/corpus_text.h"
#include "model/page.h"
#include "pdf/page_image_export.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "utils/vel_cv_utils.h"

namespace morvent::base::stream_table_corpus {
namespace {

using nimbel::common::Rect;
using testing::ReaderTest;

// Tables without vertical rules of the corpus: the region from the first to the last of their
// horizontal rules, with the drawn rows and columns counted on the rendered pages.
struct DrawnStreamTable {
  const char* document;
  int page;  // 1-based
  Rect region;
  int rows;
  int cols;
};

const DrawnStreamTable kDrawnTables[] = {
    {"tb133chernoff-widows.pdf", 8, {79.0f, 91.414f, 289.0f, 199.965f}, 7, 4},
    {"hmtrump.pdf", 6, {114.0f, 124.025f, 481.0f, 264.53f}, 8, 3},
};

TEST_F(ReaderTest, StreamCorpusTablesGetTheirDrawnColumns) {
  for (const DrawnStreamTable& drawn : kDrawnTables) {
    SCOPED_TRACE(std::string(drawn.document) + " page " + std::to_string(drawn.page));
    const std::filesystem::path path = fixtures::corpus_dir() / drawn.document;
    MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
    // A failing ASSERT returns from the whole test, so later entries are not tried; the EXPECT
    // checks further down let the loop go on.
    ASSERT_EQ(PDFManager::load_document(path.string(), ""), kReaderSuccess);
    // The table numbers pages from 1 and load_page from 0: page 8 is loaded as index 7.
    ASSERT_NE(PDFManager::load_page(drawn.page - 1), nullptr);
    nimbel::common::Page page;
    nimbel::common::Document document;
    PDFManager::get_page_text(page, document);
    const cv::Mat crop = utils::VelCVUtils::image_crop(utils::PageImageExport::render_table_path(), drawn.region);
    std::vector<Rect> words;
    std::vector<veltable::StreamTableRectCandidate> candidates;
    const std::vector<Rect> boxes =
        utils::StreamTableWordRects::get_stream_table_word_rects(drawn.region, page.spans, &words, &candidates);
    nimbel::common::TableObject table;
    // The region goes in through table.rect, which recognition may shrink to the words; crop and
    // word boxes therefore use drawn.region.
    table.rect = drawn.region;
    ASSERT_TRUE(veltable::StreamTableRecognizer::predict_stream_table(crop, boxes, candidates, words, table));
    EXPECT_EQ(table.rows, drawn.rows);
    EXPECT_EQ(table.cols, drawn.cols);
    // Every word of the region lies in a cell.
    for (const Rect& w : words) {
      const float x = (w.left + w.right) / 2;
      const float y = (w.top + w.bottom) / 2;
      // The word's centre decides, with all edges inclusive, so a centre exactly on a shared edge
      // counts as placed.
      const bool placed = std::any_of(table.table_cells.begin(), table.table_cells.end(), [&](const auto& cell) {
        return cell.second.left <= x && x <= cell.second.right && cell.second.top <= y && y <= cell.second.bottom;
      });
      EXPECT_TRUE(placed) << x << "," << y;
    }
    PDFManager::close_document();
  }
}

}  // namespace
}  // namespace morvent::base::stream_table_corpus
