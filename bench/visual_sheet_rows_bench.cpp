// Row bands, row boundaries and band snapping of the visual sheet layout on pages of many lines:
// `rows` lines of 50 single-line boxes 4 pt high, 6 pt apart, every other box 0.5 pt lower. The
// band search compares a box only with the bands that reach its top, so the time per box stays
// flat as the number of lines grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/page_object.h"
#include "writers/spreadsheet/xlsx_visual_rows.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::Rect;

constexpr int kBoxesPerLine = 50;
constexpr float kPitch = 6.0f;

std::vector<Rect> line_boxes(int rows) {
  std::vector<Rect> rects;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kBoxesPerLine; ++col) {
      const float top = kPitch * static_cast<float>(row) + (col % 2 == 0 ? 0.0f : 0.5f);
      const float left = kPitch * static_cast<float>(col);
      rects.push_back({left, top, left + 5.0f, top + 4.0f});
    }
  }
  return rects;
}

void BM_TextRowBands(benchmark::State& state) {
  const std::vector<Rect> rects = line_boxes(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(VisualRows::build_text_row_bands(rects));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rects.size()));
}
BENCHMARK(BM_TextRowBands)->Arg(100)->Arg(400)->Arg(1600);

void BM_VisualRowBoundaries(benchmark::State& state) {
  std::vector<nimbel::common::PageObject> objects;
  for (const Rect& rect : line_boxes(static_cast<int>(state.range(0)))) {
    nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, rect, 1.0f, -1);
    auto text = std::make_unique<nimbel::common::TextObject>();
    text->lines.resize(1);
    object.payload = std::move(text);
    objects.push_back(std::move(object));
  }
  std::vector<nimbel::common::PageObject*> pointers;
  for (auto& object : objects) pointers.push_back(&object);
  const Rect page{0, 0, kPitch * kBoxesPerLine, kPitch * static_cast<float>(state.range(0))};
  for (auto _ : state) {
    benchmark::DoNotOptimize(VisualRows::build_visual_row_boundaries(pointers, {}, {}, page));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_VisualRowBoundaries)->Arg(100)->Arg(400)->Arg(1600);

// One box of each line snapped to the page's row bands: the bands are read only near the box,
// so the time per box stays flat as the number of bands grows.
void BM_SnapToTextRowBand(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::vector<nimbel::common::Rect> band_boxes;
  for (const TextRowBand& band : VisualRows::build_text_row_bands(line_boxes(rows))) {
    band_boxes.push_back({0.0f, band.top, kPitch * kBoxesPerLine, band.bottom});
  }
  const RowBandBoxes bands(std::move(band_boxes));
  std::vector<nimbel::common::PageObject> objects;
  for (int row = 0; row < rows; ++row) {
    const float top = kPitch * static_cast<float>(row) + 0.25f;
    nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, {10, top, 60, top + 3.5f}, 1.0f, -1);
    auto text = std::make_unique<nimbel::common::TextObject>();
    text->lines.resize(1);
    object.payload = std::move(text);
    objects.push_back(std::move(object));
  }
  for (auto _ : state) {
    for (const auto& object : objects) {
      benchmark::DoNotOptimize(VisualRows::snap_to_text_row_band(object, object.rect, bands));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_SnapToTextRowBand)->Arg(100)->Arg(1600)->Arg(6400);

}  // namespace
}  // namespace morvent::conversion::xlsx
