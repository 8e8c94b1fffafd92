#include "fixtures/image_fixtures.h"
#include "pdf/images/pdf_image.h"
#include "pdf/pdf_manager.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <sys/resource.h>

namespace image_extraction {
namespace {

using morvent::base::PDFImage;
using morvent::base::PDFManager;

long peak_resident_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Images of every page of a generated 100-page document (a shared 1200 x 800 picture, a
// 400 x 300 picture per page, eight shared icons and a shading per page), collected and
// rendered by the route each page takes; reported per page, with the growth of the process's
// peak resident memory over the run.
void BM_ImageExtraction(benchmark::State& state) {
  constexpr int kPages = 100;
  const std::string path = morvent::fixtures::image_heavy_pdf(kPages);
  PDFManager::init();
  if (PDFManager::load_document(path, "") != 0) {
    state.SkipWithError("the generated document cannot be opened");
    PDFManager::release();
    return;
  }
  const long peak_before = peak_resident_kib();
  std::size_t images = 0;
  for (auto _ : state) {
    for (int p = 0; p < kPages; ++p) {
      morvent::base::engine::FPDF_PAGE page = PDFManager::load_page(p);
      const PDFManager::PageRect box = PDFManager::get_transform_page_rect();
      std::vector<morvent::base::ImageLike> likes;
      std::uint64_t counter = 0;
      PDFImage::get_image_objects(morvent::base::engine::page_holder(page), counter,
                                  PDFManager::get_page_matrix(), morvent::base::TextMatrix{},
                                  {0, 0, box[2] - box[0], box[3] - box[1]}, false, nullptr,
                                  likes, true);
      images += PDFImage::render_page_images(page, std::move(likes)).size();
      PDFManager::close_page();
    }
    PDFImage::clear_source_raster_cache();
  }
  benchmark::DoNotOptimize(images);
  state.SetItemsProcessed(state.iterations() * kPages);
  state.counters["page_time"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kPages),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_rss_growth_MiB"] =
      static_cast<double>(peak_resident_kib() - peak_before) / 1024.0;
  state.counters["images_per_page"] = static_cast<double>(images) / (state.iterations() * kPages);
  PDFManager::release();
}
BENCHMARK(BM_ImageExtraction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The page whose images claim 60000 x 60000 and 5000 x 5000 pixels: collected, rendered and
// drawn as a page raster; reports the growth of peak resident memory.
void BM_HugeImagePage(benchmark::State& state) {
  PDFManager::init();
  if (PDFManager::load_document(morvent::fixtures::huge_image_pdf(), "") != 0) {
    state.SkipWithError("the generated document cannot be opened");
    PDFManager::release();
    return;
  }
  const long peak_before = peak_resident_kib();
  std::size_t images = 0;
  for (auto _ : state) {
    morvent::base::engine::FPDF_PAGE page = PDFManager::load_page(0);
    std::vector<morvent::base::ImageLike> likes;
    std::uint64_t counter = 0;
    PDFImage::get_image_objects(morvent::base::engine::page_holder(page), counter,
                                PDFManager::get_page_matrix(), morvent::base::TextMatrix{},
                                {0, 0, 612, 792}, false, nullptr, likes, true);
    images += PDFImage::render_images(page, likes).size();
    benchmark::DoNotOptimize(PDFImage::make_page_pixmap(page));
    PDFManager::close_page();
    PDFImage::clear_source_raster_cache();
  }
  benchmark::DoNotOptimize(images);
  state.counters["peak_rss_growth_MiB"] =
      static_cast<double>(peak_resident_kib() - peak_before) / 1024.0;
  PDFManager::release();
}
BENCHMARK(BM_HugeImagePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace image_extraction
