#include "fixtures/pdf_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>

namespace morvent::base {
namespace {

using testing::ReaderTest;

// Damaged copies of a generated PDF (random bytes overwritten, seeded) go through the whole
// reader path: open, pages, characters, raster. Each either fails with code 2 or reads
// whatever survives; none crashes or trips the sanitizer.
TEST_F(ReaderTest, DamagedPdfsNeverCrashTheReader) {
  std::ifstream source(fixtures::sample_pdf(), std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(original.empty());
  std::mt19937 random(20261217);
  for (int variant = 0; variant < 24; ++variant) {
    SCOPED_TRACE(variant);
    std::string damaged = original;
    std::uniform_int_distribution<std::size_t> position(0, damaged.size() - 1);
    for (int hit = 0; hit < 8 + variant * 4; ++hit) damaged[position(random)] = static_cast<char>(random());
    const std::string path = fixtures::fixture_dir() + "/damaged_" + std::to_string(variant) + ".pdf";
    std::ofstream(path, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    const int code = PDFManager::load_document(path, "");
    ASSERT_TRUE(code == kReaderSuccess || code == kReaderCannotOpen);
    for (int page = 0; page < PDFManager::get_page_count(); ++page) {
      if (PDFManager::load_page(page) == nullptr) continue;
      {
        std::lock_guard lock(engine::engine_mutex());
        engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
        const int count = text_page ? engine::pdfium_api()->FPDFText_CountChars(text_page) : 0;
        for (int i = 0; i < count; ++i) {
          utils::PDFUtils::get_text_char(PDFManager::get_page_matrix(), read_char_info(text_page, i),
                                         PDFManager::get_page_height());
        }
      }
      PDFManager::get_page_hd_image(0.25f);
      PDFManager::close_page();
    }
    PDFManager::close_document();
  }
  EXPECT_EQ(engine::ScopedPdfDocument::open_count(), 0);
}

}  // namespace
}  // namespace morvent::base
