#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "api/scratch_folder.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/host_options.h"
#include "fixtures/hostile_page_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "morvent/morvent_c.h"

namespace docx_conversion {
namespace {

int page_count(const std::string& path) { return Zorv_GetPageCount(path.c_str(), ""); }

// Where each worker starts its pass over the documents: all at the first, so every document is
// converted by all workers at once, or worker t at the t-th, as a host converting a queue of
// documents on several threads would meet them.
enum class PassStart { kSameDocument, kStaggered };

// Whole DOCX conversions through the C interface, every document converted once by each of
// `threads` threads; `pages_per_second` counts the pages written. The documents' page counts are
// read before the timing starts.
void run_conversions(benchmark::State& state, const std::vector<std::string>& documents,
                     PassStart start = PassStart::kSameDocument) {
  Zorv_Initialize(nullptr);
  std::vector<int> page_counts;
  for (const std::string& path : documents) page_counts.push_back(page_count(path));
  const int threads = static_cast<int>(state.range(0));
  const morvent::testing::ScratchFolder output;
  std::atomic<long> pages{0};
  std::atomic<int> failures{0};
  for (auto _ : state) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        const std::size_t first = start == PassStart::kStaggered ? static_cast<std::size_t>(t) : 0;
        for (std::size_t i = 0; i < documents.size(); ++i) {
          const std::size_t document = (first + i) % documents.size();
          const std::string& path = documents[document];
          const std::string out = output.file('t' + std::to_string(t) + ".docx");
          std::filesystem::remove(out);
          const CConvertOptions options = morvent::fixtures::host_docx_options();
          if (Zorv_StartPDFToWord(path.c_str(), "", out.c_str(), options, nullptr) != 0) {
            ++failures;
          }
          pages += page_counts[document];
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
  }
  if (failures > 0) state.SkipWithError("a conversion failed");
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  Zorv_Release();
}

std::vector<std::string> corpus() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(morvent::fixtures::corpus_dir())) {
    if (entry.path().extension() == ".pdf") paths.push_back(entry.path().string());
  }
  return paths;
}

// 100 pages of 40 lines of text each.
void BM_DocxTextPages(benchmark::State& state) {
  run_conversions(state, {morvent::fixtures::long_text_pdf(100)});
}
BENCHMARK(BM_DocxTextPages)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One page of 5000 overlapping filled curves.
void BM_DocxOverlappingCurves(benchmark::State& state) {
  run_conversions(state, {morvent::fixtures::overlapping_curves_pdf(5000)});
}
BENCHMARK(BM_DocxOverlappingCurves)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DocxCorpus(benchmark::State& state) { run_conversions(state, corpus()); }
BENCHMARK(BM_DocxCorpus)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DocxCorpusStaggered(benchmark::State& state) { run_conversions(state, corpus(), PassStart::kStaggered); }
BENCHMARK(BM_DocxCorpusStaggered)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace docx_conversion
