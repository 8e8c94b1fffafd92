/*
 * Times text extraction through the static calls of PDFManager, which keep the current document
 * and page between them. The document is opened once, outside the timed loop; inside it each page
 * is loaded, read into a new Page and Document, and closed before the next is loaded. The engine
 * is released on both ways out.
 */
#include "fixtures/text_fixtures.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"

#include <benchmark/benchmark.h>

namespace page_text_cases {
namespace {

using morvent::base::PDFManager;

// Text extraction of every page of a generated 100-page document (40 lines of 80 characters
// per page); reported per page.
void BM_PageTextExtraction(benchmark::State& state) {
  constexpr int kPages = 100;
  PDFManager::init();
  if (PDFManager::load_document(morvent::fixtures::long_text_pdf(kPages), "") != 0) {
    state.SkipWithError("the generated document cannot be opened");
    PDFManager::release();
    return;
  }
  std::size_t spans = 0;
  for (auto _ : state) {
    for (int p = 0; p < kPages; ++p) {
      PDFManager::load_page(p);
      nimbel::common::Page page;
      nimbel::common::Document document;
      PDFManager::get_page_text(page, document);
      spans += page.spans.size();
      PDFManager::close_page();
    }
  }
  benchmark::DoNotOptimize(spans);
  state.SetItemsProcessed(state.iterations() * kPages);
  // The inverted rate is seconds per page: 200 pages in 4 s give 0.02.
  state.counters["page_time"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kPages),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  PDFManager::release();
}
BENCHMARK(BM_PageTextExtraction)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace page_text_cases
