/*
 * Measures eight texts in eight threads over the same face records, then measures them again in
 * one thread and expects equal results. The threads share the faces' metrics, which are filled on
 * demand through const references, so loading, coverage tests and reading overlap. The database
 * must be loaded before faces are looked up and cleared only after the last measurement.
 */
#include <gtest/gtest.h>

#include <thread>

#include "font/font_data_base.h"
#include "font/font_scanner.h"
#include "font/word_target_profile.h"

namespace morvent::base {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

std::vector<uint32_t> code_points_of(const std::u32string& text) {
  return std::vector<uint32_t>(text.begin(), text.end());
}

// Characters that a text repeats collapse into one key, and every key gets the same value of 1.
CodePointValues wanted_of(const std::vector<uint32_t>& code_points) {
  CodePointValues wanted;
  for (uint32_t code_point : code_points) wanted[code_point] = 1.0f;
  return wanted;
}

// What one conversion thread does with a text: load its metrics (nominal and at a few pixel
// sizes), test coverage and measure the mean advance, on faces every thread shares.
std::vector<float> measure(const std::vector<const FontInfo*>& faces,
                           const std::vector<uint32_t>& text, int rounds) {
  std::vector<float> advances;
  const CodePointValues wanted = wanted_of(text);
  for (int round = 0; round < rounds; ++round) {
    for (const FontInfo* face : faces) {
      FontScanner::load_font_metrics(*face, wanted);
      // The size cycles through 9, 10, 11 and 12 points, so later rounds ask for sizes that are
      // already recorded.
      FontScanner::load_font_metrics_for_renderer(*face, wanted, 9.0f + static_cast<float>(round % 4));
      FontScanner::compute_glyph_coverage(*face, wanted);
      // Only the last round is kept, giving one advance per face. Thus a run of 20 rounds and a
      // run of one return lists of equal length.
      if (round == rounds - 1) advances.push_back(font::mean_natural_advance_pt(*face, text, 12.0f));
    }
  }
  return advances;
}

TEST(FontMetricsConcurrencyTest, EightThreadsMeasuringDifferentTextsAgreeWithOneThread) {
  nimbel::font::FontDataBase::load_font_info();
  std::vector<const FontInfo*> faces;
  for (const char* family : {"Arial", "Liberation Sans", "Times New Roman", "SimSun", "Loma",
                             "DejaVu Sans", "Carlito"}) {
    std::span<const FontInfo> found = nimbel::font::FontDataBase::find_family(family);
    ASSERT_FALSE(found.empty()) << family;
    // The span does not own its records. These pointers hold only while the database keeps them,
    // which is why clear() is the last call.
    faces.push_back(&found.front());
  }
  // The first two texts share many Latin letters, so their threads want the same entries at once;
  // the other scripts bring in characters of their own.
  const std::vector<std::vector<uint32_t>> texts = {
      code_points_of(U"The quick brown fox jumps over the lazy dog"),
      code_points_of(U"Pack my box with five dozen liquor jugs 0123456789"),
      code_points_of(U"\u4e2d\u6587\u6587\u672c\u6d4b\u8bd5\u5b57\u4f53\u5ea6\u91cf"),
      code_points_of(U"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22 \u0e17\u0e14\u0e2a\u0e2d\u0e1a"),
      code_points_of(U"\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df \u00e9\u00e8\u00ea \u00ad-"),
      code_points_of(U"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440 \u0391\u03b2\u03b3"),
      code_points_of(U"\u3042\u3044\u3046\u30a2\u30a4\u30a6 \uac00\ub098\ub2e4"),
      code_points_of(U"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"),
  };
  constexpr int kRounds = 20;

  // Sized up front so that each thread writes its own slot and no slot moves.
  std::vector<std::vector<float>> concurrent(texts.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    threads.emplace_back([&, i] {
      concurrent[i] = measure(faces, texts[i], kRounds);
      // One thread also loads whole faces while the others read them.
      if (i == 0) {
        for (const FontInfo* face : faces) FontScanner::load_font_metrics(*face);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The comparison is exact, without a tolerance, and runs after the join on the faces as the
    // threads left them.
    EXPECT_EQ(measure(faces, texts[i], 1), concurrent[i]) << "text " << i;
  }
  nimbel::font::FontDataBase::get_instance().clear();
}

}  // namespace
}  // namespace morvent::base
