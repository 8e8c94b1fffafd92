/*
 * Times the processing step that follows extraction, with the same save-less converter. A shared
 * runner pauses the clock while it builds the converter, extracts and destroys, and lets it run
 * only around page processing. The benchmarks differ in the paths they pass: a generated document,
 * the whole corpus in one run, or one corpus document each.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "extract_only_converter.h"
#include "api/scratch_folder.h"
#include "fixtures/corpus_text.h"
#include "fixtures/text_fixtures.h"
#include "morvent/error_code.h"
#include "pdf/pdf_manager.h"

namespace page_analysis {
namespace {

using morvent::base::InternalConvertOptions;

using AnalyseOnly = morvent::bench::ExtractOnlyConverter;

// Document processing without OCR of every document, on one thread; extraction is not timed.
// `pages_per_second` counts the pages analysed.
void run_analysis(benchmark::State& state, const std::vector<std::string>& documents) {
  morvent::base::PDFManager::init();
  const morvent::testing::ScratchFolder output;
  InternalConvertOptions options{};
  options.extract_images = true;
  std::size_t pages = 0;
  for (auto _ : state) {
    for (const std::string& path : documents) {
      state.PauseTiming();
      // Held by pointer so that its destruction can be placed inside a paused stretch below.
      auto converter = std::make_unique<AnalyseOnly>(path, output.path(), options);
      const bool extracted = converter->extract() == morvent::base::kSuccess;
      pages += converter->pages();
      state.ResumeTiming();
      // Processing needs the extracted data, so it is not called when extraction failed. The
      // result is tested only after the clock resumes, which keeps the call itself inside the
      // timing.
      if (!extracted || converter->process_pages() != morvent::base::kSuccess) {
        state.SkipWithError(("cannot analyse " + path).c_str());
        break;
      }
      state.PauseTiming();
      converter.reset();
      state.ResumeTiming();
    }
  }
  // Paused time is left out of the rate: 100 pages with 2 s of processing show as 50, however long
  // extraction took.
  state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  morvent::base::PDFManager::release();
}

// 100 pages of 40 lines of text each.
void BM_AnalyseTextPages(benchmark::State& state) { run_analysis(state, {morvent::fixtures::long_text_pdf(100)}); }
BENCHMARK(BM_AnalyseTextPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Every PDF of the corpus.
void BM_AnalyseCorpus(benchmark::State& state) {
  std::vector<std::string> documents;
  for (const std::string& name : morvent::fixtures::corpus_files()) {
    // An empty name in the list is treated as the sign that there is no corpus.
    if (name.empty()) {
      state.SkipWithError("no corpus");
      return;
    }
    documents.push_back((morvent::fixtures::corpus_dir() / name).string());
  }
  run_analysis(state, documents);
}
BENCHMARK(BM_AnalyseCorpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One benchmark per corpus document, registered at start-up, so that the slow ones show.
const bool kPerDocumentRegistered = [] {
  // Runs during static initialisation, when there is no benchmark state to report an error to, so
  // an empty name is skipped here.
  for (const std::string& name : morvent::fixtures::corpus_files()) {
    if (name.empty()) continue;
    const std::string path = (morvent::fixtures::corpus_dir() / name).string();
    // The path is captured by value because the body runs long after this loop has ended.
    benchmark::RegisterBenchmark(("BM_AnalyseCorpusDocument/" + name).c_str(), [path](benchmark::State& state) {
      run_analysis(state, {path});
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace page_analysis
