// Rules-route table recognition per table page: a full-page ruled table through the classifier
// and the ruled recognizer, and a borderless word grid through the word boxes, the candidates
// and the stream recognizer (the grid's size is the argument: rows of six words).
#include "analysis/tables/ruled_table_classifier.h"
#include "analysis/tables/ruled_table_recognizer.h"
#include "analysis/tables/stream_table_recognizer.h"
#include "analysis/tables/stream_table_word_rects.h"
#include "fixtures/table_fixtures.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

namespace {

using morvent::fixtures::evenly;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// A 30 x 6 ruled table of a full page (540 x 720 points), cropped at its outer rules.
void BM_RuledTablePage(benchmark::State& state) {
  const cv::Mat page = morvent::fixtures::ruled_raster(543, 723, evenly(1, 90, 7), evenly(1, 24, 31));
  const Rect rect{36.0f, 36.0f, 579.0f, 759.0f};
  for (auto _ : state) {
    TableObject table;
    table.rect = rect;
    const int type = morvent::utils::RuledTableClassifier::classify_table_type(page, rect, nullptr);
    const bool ok = veltable::RuledTableRecognizer::predict_std_table(page, table);
    benchmark::DoNotOptimize(type);
    if (!ok || table.rows != 30 || table.cols != 6) state.SkipWithError("the ruled table was not recognized");
  }
}
BENCHMARK(BM_RuledTablePage)->Unit(benchmark::kMillisecond);

// `rows` x 6 number words, 20 points apart; the crop is blank.
void BM_StreamTablePage(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const auto spans = morvent::fixtures::word_grid_spans(rows, 6, 20.0f, 20.0f);
  const Rect rect{0.0f, 0.0f, 640.0f, 20.0f * static_cast<float>(rows) + 40.0f};
  const cv::Mat crop(static_cast<int>(rect.bottom), 640, CV_8UC3, cv::Scalar(255, 255, 255));
  for (auto _ : state) {
    std::vector<Rect> words;
    std::vector<veltable::StreamTableRectCandidate> candidates;
    const std::vector<Rect> boxes =
        morvent::utils::StreamTableWordRects::get_stream_table_word_rects(rect, spans, &words, &candidates);
    TableObject table;
    table.rect = rect;
    const bool ok = veltable::StreamTableRecognizer::predict_stream_table(crop, boxes, candidates, words, table);
    if (!ok || table.rows != rows || table.cols != 6) state.SkipWithError("the stream table was not recognized");
  }
  state.counters["words"] = static_cast<double>(spans.size());
}
// 40 rows: a full page; 700 rows: 4200 words on one (oversized) page.
BENCHMARK(BM_StreamTablePage)->Arg(40)->Arg(175)->Arg(700)->Unit(benchmark::kMillisecond);

}  // namespace
