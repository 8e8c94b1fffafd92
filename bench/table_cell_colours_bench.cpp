// The fill colour of every cell of a large ruled table: a page raster of 60 rows of 12 cells,
// each cell a shaded fill with two lines of dark text strokes. Each cell's k-means reads at most
// 4,096 sampled pixels, so the cost grows with the number of cells, not with their size.
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "utils/image_colors.h"
#include "utils/image_threads.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils::table_cell_colours {
namespace {

constexpr int kRows = 60;
constexpr int kColumns = 12;
constexpr int kCellWidth = 120;
constexpr int kCellHeight = 32;

cv::Mat table_raster() {
  cv::Mat raster(kRows * kCellHeight, kColumns * kCellWidth, CV_8UC3, cv::Scalar(255, 255, 255));
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const cv::Rect cell(column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
      const int shade = 200 + (row * 7 + column * 3) % 55;
      raster(cell).setTo(cv::Scalar(shade, 255 - shade / 2, 230));
      for (int line = 0; line < 2; ++line) {
        const int y = cell.y + 8 + line * 12;
        cv::line(raster, {cell.x + 6, y}, {cell.x + kCellWidth - 20, y}, cv::Scalar(20, 20, 20), 3);
      }
      cv::rectangle(raster, cell, cv::Scalar(0, 0, 0), 1);
    }
  }
  return raster;
}

// On the calling thread, as a conversion after Initialize runs it.
void BM_TableCellMainColours(benchmark::State& state) {
  ImageThreads::run_on_calling_threads();
  const cv::Mat raster = table_raster();
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const nimbel::common::Rect cell{static_cast<float>(column * kCellWidth), static_cast<float>(row * kCellHeight),
                                        static_cast<float>((column + 1) * kCellWidth),
                                        static_cast<float>((row + 1) * kCellHeight)};
        benchmark::DoNotOptimize(ImageColors::get_main_color(VelCVUtils::image_crop_view(raster, cell)));
      }
    }
  }
  state.counters["cells_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRows * kColumns, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableCellMainColours)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::utils::table_cell_colours
