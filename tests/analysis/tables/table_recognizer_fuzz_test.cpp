/*
 * Feeds random rasters and random words to the table classifier and to both recognizers, and
 * checks structure instead of exact results. Each round draws one raster, classifies it, tries the
 * ruled recognizer, then builds word boxes and tries the stream recognizer on the same raster. A
 * recognizer may decline a raster, but a table it reports must have a well-formed grid. All draws
 * come from one generator, so adding or moving a draw changes every later round.
 */
#include <gtest/gtest.h>

#include <random>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "analysis/tables/ruled_table_classifier.h"
#include "analysis/tables/ruled_table_recognizer.h"
#include "analysis/tables/stream_table_recognizer.h"
#include "analysis/tables/stream_table_word_rects.h"
#include "fixtures/table_fixtures.h"

namespace {

using nimbel::common::Rect;
using nimbel::common::TableObject;

// Random rule fragments and blobs on rasters of random size and channel count.
cv::Mat random_raster(std::mt19937& rng) {
  std::uniform_int_distribution<int> side(1, 240);
  std::uniform_int_distribution<int> channels(0, 2);
  const int types[] = {CV_8UC1, CV_8UC3, CV_8UC4};
  cv::Mat image(side(rng), side(rng), types[channels(rng)], cv::Scalar::all(255));
  std::uniform_int_distribution<int> count(0, 30);
  for (int i = count(rng); i > 0; --i) {
    // The modulo keeps both end points on the raster, whatever its size: a draw of 240 on a raster
    // 100 wide lands at x = 40. Equal points leave a blob instead of a line.
    const cv::Point a(side(rng) % image.cols, side(rng) % image.rows);
    const cv::Point b(side(rng) % image.cols, side(rng) % image.rows);
    // The thickness runs from 1 to 4 pixels.
    cv::line(image, a, b, cv::Scalar::all(0), 1 + side(rng) % 4);
  }
  return image;
}

// A recognized grid: every cell's span lies inside rows x cols.
bool cells_inside_grid(const TableObject& t) {
  // Rows and columns in a cell position are 1-based and inclusive, so 1..rows is the full valid
  // range. A table without cells fails as well.
  if (t.rows <= 0 || t.cols <= 0 || t.table_cells.empty()) return false;
  for (const auto& [p, box] : t.table_cells) {
    if (p.start_row < 1 || p.start_row > p.end_row || p.end_row > t.rows || p.start_col < 1 ||
        p.start_col > p.end_col || p.end_col > t.cols) {
      return false;
    }
  }
  return true;
}

TEST(TableRecognizerFuzz, RandomRastersAndWordsNeverBreakTheRecognizers) {
  // The fixed seed repeats the same rounds on one toolchain; another standard library may turn it
  // into different values.
  std::mt19937 rng(20261217);
  // Reaches past a raster of at most 240 pixels on both ends, so some words lie partly or fully
  // outside the table box.
  std::uniform_real_distribution<float> coord(-20.0f, 260.0f);
  for (int round = 0; round < 300; ++round) {
    const cv::Mat raster = random_raster(rng);
    const Rect rect{0.0f, 0.0f, static_cast<float>(raster.cols), static_cast<float>(raster.rows)};
    const int type = morvent::utils::RuledTableClassifier::classify_table_type(raster, rect, nullptr);
    EXPECT_TRUE(type == 2 || type == 3);
    TableObject ruled;
    ruled.rect = rect;
    if (veltable::RuledTableRecognizer::predict_std_table(raster, ruled)) {
      EXPECT_TRUE(cells_inside_grid(ruled));
    }
    std::vector<nimbel::common::TextSpan> spans;
    // Gives 0 to 39 spans; rounds 0, 40, 80 and so on run without words.
    for (int i = round % 40; i > 0; --i) {
      // The last argument runs from 0.5 (-20 / 40 + 1) to 7.5 (260 / 40 + 1), so it stays
      // positive.
      spans.push_back(morvent::fixtures::laid_out_span(U"1 $%a", coord(rng), coord(rng), 1.0f + coord(rng) / 40.0f));
    }
    std::vector<Rect> words;
    std::vector<veltable::StreamTableRectCandidate> candidates;
    // This call also fills words and candidates, which the stream recognizer takes below, so it
    // has to come first.
    const std::vector<Rect> boxes =
        morvent::utils::StreamTableWordRects::get_stream_table_word_rects(rect, spans, &words, &candidates);
    TableObject stream;
    stream.rect = rect;
    if (veltable::StreamTableRecognizer::predict_stream_table(raster, boxes, candidates, words, stream)) {
      EXPECT_TRUE(cells_inside_grid(stream));
    }
  }
}

}  // namespace
