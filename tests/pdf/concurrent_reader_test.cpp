/*
 * Checks that PDFManager can convert several documents on several threads at once, and how deeply
 * nested forms are drawn. The concurrency test converts each file once on the main thread, then
 * has one worker per file repeat the conversion and compare characters, positions and pixels. The
 * nesting test renders generated PDFs of varying depth and counts dark pixels.
 */
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morvent::base {
namespace {

using testing::ReaderTest;

// What one conversion of page 1 yields: its characters and its page raster.
struct PageResult {
  std::vector<std::uint32_t> code_points;
  std::vector<float> origins;  // x, y per character
  cv::Mat raster;
  // Stays false when loading fails, and same() requires it on both sides, so a failed load counts
  // as a mismatch.
  bool opened = false;
};

PageResult convert_first_page(const std::string& path) {
  PageResult result;
  if (PDFManager::load_document(path, "") != kReaderSuccess || PDFManager::load_page(0) == nullptr) {
    return result;
  }
  result.opened = true;
  {
    // PDFium is not thread-safe, so the direct engine calls run under the shared engine mutex. The
    // inner block releases it before the raster is fetched.
    std::lock_guard lock(engine::engine_mutex());
    engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
    const int count = engine::pdfium_api()->FPDFText_CountChars(text_page);
    const TextMatrix matrix = PDFManager::get_page_matrix();
    for (int i = 0; i < count; ++i) {
      const EngineCharInfo info = read_char_info(text_page, i);
      const nimbel::common::Char c = utils::PDFUtils::get_text_char(
          matrix, info, PDFManager::get_page_height(), info.char_box.transformed(matrix));
      result.code_points.push_back(c.code_point);
      result.origins.push_back(c.origin.x);
      result.origins.push_back(c.origin.y);
    }
  }
  // Copying a cv::Mat shares its pixels, so the clone gives the result its own copy before the
  // document is closed.
  result.raster = PDFManager::get_page_hd_image().clone();
  PDFManager::close_document();
  return result;
}

bool same(const PageResult& a, const PageResult& b) {
  // Sizes are compared first because cv::norm needs matrices of equal size. Origins must match
  // exactly, with no tolerance.
  return a.opened && b.opened && a.code_points == b.code_points && a.origins == b.origins &&
         a.raster.size() == b.raster.size() && cv::norm(a.raster, b.raster, cv::NORM_INF) == 0;
}

int ink(const cv::Mat& raster) {
  cv::Mat gray;
  cv::cvtColor(raster, gray, cv::COLOR_BGR2GRAY);
  return cv::countNonZero(gray < 128);
}

// Four threads each convert a different document 50 times at once; every result equals the
// single-threaded one.
TEST_F(ReaderTest, ConcurrentConversionsMatchTheSingleThreadedResults) {
  const std::vector<std::string> paths = {fixtures::sample_pdf(), fixtures::letter_pdf(),
                                          fixtures::path_only_pdf(), fixtures::nested_forms_pdf(40)};
  std::vector<PageResult> expected;
  for (const std::string& path : paths) {
    expected.push_back(convert_first_page(path));
    ASSERT_TRUE(expected.back().opened) << path;
    // Blank rasters would match each other trivially, so each reference must show some ink.
    ASSERT_GT(ink(expected.back().raster), 0) << path;
  }

  constexpr int kRounds = 50;
  // One slot per worker: no two threads write to the same element, so no lock is needed.
  std::vector<int> mismatches(paths.size(), 0);
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < paths.size(); ++t) {
    // The index is captured by value because the loop changes t while earlier workers are still
    // running.
    workers.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        if (!same(convert_first_page(paths[t]), expected[t])) ++mismatches[t];
      }
    });
  }
  // The join must come before the counters are read, both to wait for the last round and to make
  // the writes visible.
  for (std::thread& worker : workers) worker.join();
  for (std::size_t t = 0; t < paths.size(); ++t) {
    EXPECT_EQ(mismatches[t], 0) << paths[t];
  }
  // A document left open by any conversion would show up here.
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

// Forms nest at most 40 deep in the engine's content parser, well inside the render depth of
// 64, so nothing deeper than 64 levels is ever drawn.
TEST_F(ReaderTest, ContentNestedBeyondTheLimitIsNotDrawn) {
  struct Case {
    int depth;
    bool drawn;
  };
  // Depths 40 and 41 pin the parser's limit, while 64 and 65 lie on either side of the render
  // depth.
  for (const Case c : {Case{1, true}, Case{40, true}, Case{41, false}, Case{64, false},
                       Case{65, false}}) {
    SCOPED_TRACE(c.depth);
    ASSERT_EQ(PDFManager::load_document(fixtures::nested_forms_pdf(c.depth), ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
    EXPECT_EQ(ink(PDFManager::get_page_hd_image()) > 1000, c.drawn);
  }
}

}  // namespace
}  // namespace morvent::base
