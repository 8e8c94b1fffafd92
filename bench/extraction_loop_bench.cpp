/*
 * Times the extraction step of a DOCX conversion on its own, for generated documents and for a
 * folder of real ones. Each benchmark only gathers paths; one shared runner opens the PDF manager,
 * extracts through a fresh converter per document, adds up the pages and releases the manager
 * last.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "extract_only_converter.h"
#include "api/scratch_folder.h"
#include "fixtures/image_fixtures.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/text_fixtures.h"
#include "morvent/error_code.h"
#include "pdf/pdf_manager.h"

namespace extraction_loop {
namespace {

using morvent::base::InternalConvertOptions;

using ExtractOnly = morvent::bench::ExtractOnlyConverter;

// Full extraction without OCR (text, pictures, paths) of every document, on one thread;
// `pages_per_second` counts the pages extracted.
void run_extraction(benchmark::State& state, const std::vector<std::string>& documents) {
  morvent::base::PDFManager::init();
  const morvent::testing::ScratchFolder output;
  InternalConvertOptions options{};
  options.extract_images = true;
  std::size_t pages = 0;
  for (auto _ : state) {
    for (const std::string& path : documents) {
      // The converter lives for one document, so building and destroying it count towards the
      // measured time.
      ExtractOnly converter(path, output.path(), options);
      if (converter.extract() != morvent::base::kSuccess) {
        state.SkipWithError(("cannot extract " + path).c_str());
        break;
      }
      pages += converter.pages();
    }
  }
  // The count runs over all iterations and is divided by wall time: 200 pages in 4 s show as 50.
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  morvent::base::PDFManager::release();
}

// 100 pages of 40 lines of text each.
void BM_TextPages(benchmark::State& state) {
  run_extraction(state, {morvent::fixtures::long_text_pdf(100)});
}
BENCHMARK(BM_TextPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// 100 pages with pictures, icons and a shading each.
void BM_ImagePages(benchmark::State& state) {
  run_extraction(state, {morvent::fixtures::image_heavy_pdf(100)});
}
BENCHMARK(BM_ImagePages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Every PDF of the corpus.
void BM_Corpus(benchmark::State& state) {
  std::vector<std::string> documents;
  std::error_code error;
  // With an error code passed in, a folder that cannot be opened yields no entries instead of
  // throwing, so the empty check below handles it.
  for (const auto& entry : std::filesystem::directory_iterator(morvent::fixtures::corpus_dir(), error)) {
    // The match is case-sensitive and covers this folder only, not its subfolders.
    if (entry.path().extension() == ".pdf") documents.push_back(entry.path().string());
  }
  if (documents.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  run_extraction(state, documents);
}
BENCHMARK(BM_Corpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace extraction_loop
