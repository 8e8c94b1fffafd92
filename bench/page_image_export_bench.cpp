#include "fixtures/text_fixtures.h"
#include "morvent/convert_options.h"
#include "pdf/page_image_export.h"
#include "pdf/pdf_manager.h"

#include <benchmark/benchmark.h>

namespace page_image_export {
namespace {

using morvent::base::PDFManager;

// Page images at 150 dpi of every page of a generated 100-page document (40 lines of 80
// characters per page) on one thread; reported per page. Argument: path emphasis off or on.
void BM_PageImageExport(benchmark::State& state) {
  constexpr int kPages = 100;
  constexpr float kScale = 150.0f / 72.0f;
  PDFManager::init();
  if (PDFManager::load_document(morvent::fixtures::long_text_pdf(kPages), "") != 0) {
    state.SkipWithError("the generated document cannot be opened");
    PDFManager::release();
    return;
  }
  morvent::base::ConvertOptions options{};
  options.image_scale = kScale;
  options.image_path_emphasis = state.range(0) != 0;
  std::size_t pixels = 0;
  for (auto _ : state) {
    for (int p = 0; p < kPages; ++p) {
      auto page = PDFManager::load_page(p);
      pixels += morvent::utils::PageImageExport::export_pages_as_image(page, options).total();
      PDFManager::close_page();
    }
  }
  benchmark::DoNotOptimize(pixels);
  state.SetItemsProcessed(state.iterations() * kPages);
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kPages), benchmark::Counter::kIsRate);
  PDFManager::release();
}
BENCHMARK(BM_PageImageExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace page_image_export
