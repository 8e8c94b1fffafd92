// The engine's page load on marked content nested `depth` deep (page 2 of the fixture); the
// cost grows with the square of the depth. Peak memory: run one depth per process under
// `/usr/bin/time -v` (the process's peak is also reported as a counter).
#include "fixtures/marked_content_fixtures.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <mutex>
#include <string>

namespace {

using morvent::base::engine::engine_mutex;
using morvent::base::engine::load_page;
using morvent::base::engine::pdfium_api;
using morvent::base::engine::PdfiumApi;
using morvent::base::engine::ScopedPage;
using morvent::base::engine::ScopedPdfDocument;

void BM_DeepMarkedContentPageLoad(benchmark::State& state) {
  morvent::base::PDFManager::init();
  const std::string path =
      morvent::fixtures::deep_marked_content_pdf(static_cast<int>(state.range(0)));
  const PdfiumApi* api = pdfium_api();
  if (api == nullptr || path.empty()) {
    state.SkipWithError("the engine or the fixture is missing");
    return;
  }
  std::unique_lock lock(engine_mutex());
  const ScopedPdfDocument document(api->FPDF_LoadDocument(path.c_str(), nullptr));
  for (auto _ : state) {
    const ScopedPage page = load_page(document.get(), 1);
    benchmark::DoNotOptimize(page.get());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["process_peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DeepMarkedContentPageLoad)
    ->Arg(morvent::fixtures::kMarkedContentDepthNormal)
    ->Arg(morvent::fixtures::kMarkedContentDepthMedium)
    ->Arg(10000)
    ->Arg(morvent::fixtures::kMarkedContentDepthExhausting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
