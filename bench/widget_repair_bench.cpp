#include "fixtures/widget_fixtures.h"
#include "pdf/pdf_manager.h"

#include <benchmark/benchmark.h>

namespace widget_repair {
namespace {

using morvent::base::PDFManager;

// Loading a page with one well-formed filled text field, with and without the widget
// repair (which copies the document to memory to judge the field), in a document carrying
// range(0) MiB of other data.
void BM_LoadPageWidgetRepair(benchmark::State& state) {
  const int padding = static_cast<int>(state.range(0)) << 20;
  const bool repair = state.range(1) != 0;
  PDFManager::init();
  if (PDFManager::load_document(morvent::fixtures::filled_form_pdf(padding), "") != 0) {
    state.SkipWithError("the generated document cannot be opened");
    PDFManager::release();
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(PDFManager::load_page(0, repair));
    PDFManager::close_page();
  }
  PDFManager::release();
}
BENCHMARK(BM_LoadPageWidgetRepair)
    ->ArgsProduct({{0, 8, 32}, {0, 1}})
    ->ArgNames({"mib", "repair"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace widget_repair
