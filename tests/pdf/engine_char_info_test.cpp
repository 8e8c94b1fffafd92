#include "pdf/engine_char_info.h"

#include "fixtures/fixture_paths.h"
#include "fixtures/pdf_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using testing::ReaderTest;

// The box of the four corners, each mapped by TextMatrix::apply, taken in the order left-bottom,
// left-top, right-bottom, right-top.
CharRect corners_box(const CharRect& r, const TextMatrix& m) {
  CharRect out;
  bool first = true;
  for (double x : {r.left, r.right}) {
    for (double y : {r.bottom, r.top}) {
      double mx = 0, my = 0;
      m.apply(x, y, mx, my);
      if (first) out = {mx, my, mx, my};
      first = false;
      out.left = std::min(out.left, mx);
      out.right = std::max(out.right, mx);
      out.bottom = std::min(out.bottom, my);
      out.top = std::max(out.top, my);
    }
  }
  return out;
}

// mapped_right is checked with it: the right side alone, as transformed gives it.
TEST(CharRectTest, TransformedIsTheBoxOfTheMappedCornersBitForBit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Mostly ordinary values, with the zeros, infinities and NaN that damaged pages carry.
  const double specials[] = {0.0, -0.0, 1.0, -1.0, kInf, -kInf, kNaN, 1e-300, 1e300};
  std::mt19937 random(18);
  std::uniform_real_distribution<double> value(-800.0, 800.0);
  std::uniform_int_distribution<int> pick(0, 4 * static_cast<int>(std::size(specials)) - 1);
  auto draw = [&] {  // a special value one time in four
    const auto k = static_cast<std::size_t>(pick(random));
    return k < std::size(specials) ? specials[k] : value(random);
  };
  for (int n = 0; n < 20000; ++n) {
    const CharRect box{draw(), draw(), draw(), draw()};
    TextMatrix m{draw(), draw(), draw(), draw(), draw(), draw()};
    if (n % 4 == 0) m.b = m.c = n % 8 == 0 ? 0.0 : -0.0;  // the common unrotated page matrix
    const CharRect expected = corners_box(box, m);
    const CharRect got = box.transformed(m);
    const double expected_sides[] = {expected.left, expected.bottom, expected.right, expected.top};
    const double got_sides[] = {got.left, got.bottom, got.right, got.top};
    for (int side = 0; side < 4; ++side) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(got_sides[side]),
                std::bit_cast<std::uint64_t>(expected_sides[side]))
          << "case " << n << ", side " << side;
    }
    ASSERT_EQ(std::bit_cast<std::uint64_t>(box.mapped_right(m)), std::bit_cast<std::uint64_t>(expected.right))
        << "case " << n << ", right side alone";
  }
}

// Every char of every page of the corpus and of a fixture: the size worked out from the record
// is the one the engine reports.
TEST_F(ReaderTest, ReportedFontSizeIsTheEnginesForEveryChar) {
  std::vector<std::string> paths = {fixtures::sample_pdf()};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures::corpus_dir(), error)) {
    if (entry.path().extension() == ".pdf") paths.push_back(entry.path().string());
  }
  if (paths.size() == 1) GTEST_SKIP() << fixtures::missing_corpus_message(fixtures::corpus_dir());
  long chars = 0;
  for (const std::string& path : paths) {
    ASSERT_EQ(PDFManager::load_document(path, ""), kReaderSuccess) << path;
    for (int page = 0; page < PDFManager::get_page_count(); ++page) {
      ASSERT_NE(PDFManager::load_page(page), nullptr) << path << " page " << page + 1;
      std::lock_guard lock(engine::engine_mutex());
      engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
      const int count = engine::pdfium_api()->FPDFText_CountChars(text_page);
      for (int i = 0; i < count; ++i, ++chars) {
        const auto engine_size = static_cast<float>(engine::pdfium_api()->FPDFText_GetFontSize(text_page, i));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(reported_font_size(read_char_info(text_page, i))),
                  std::bit_cast<std::uint32_t>(engine_size))
            << path << " page " << page + 1 << " char " << i;
      }
    }
    PDFManager::close_document();
  }
  EXPECT_GT(chars, 100000);
}

}  // namespace
}  // namespace morvent::base
