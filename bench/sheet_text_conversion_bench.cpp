/*
 * Times the conversion of a folder of documents to text and to spreadsheets through the C
 * interface, with pdftotext as a yardstick. The three conversion benchmarks share run_corpus and
 * differ in entry function, file extension and options. Pages are counted once before the timed
 * loop and every iteration adds that total, so the page rates can be compared. The engine is
 * initialised before the count and released after the loop, or before it for pdftotext.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/fixture_paths.h"
#include "fixtures/host_options.h"
#include "api/scratch_folder.h"
#include "morvent/morvent_c.h"

namespace sheet_text_conversion {
namespace {

using Entry = int (*)(const char*, const char*, const char*, CConvertOptions, CConvertCallback*);

// Takes only entries directly in the folder whose extension is exactly ".pdf", in no fixed order.
// This form of the iterator throws when the folder cannot be opened.
std::vector<std::string> corpus() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(morvent::fixtures::corpus_dir())) {
    if (entry.path().extension() == ".pdf") paths.push_back(entry.path().string());
  }
  return paths;
}

long page_total(const std::vector<std::string>& documents) {
  long pages = 0;
  for (const std::string& path : documents) pages += Zorv_GetPageCount(path.c_str(), "");
  return pages;
}

// Every corpus document converted once per iteration on one thread; `pages_per_second` counts
// the pages converted.
void run_corpus(benchmark::State& state, Entry entry, const std::string& extension,
                CConvertOptions options = morvent::fixtures::host_options()) {
  Zorv_Initialize(nullptr);
  const morvent::testing::ScratchFolder output;
  const std::vector<std::string> documents = corpus();
  const long total = page_total(documents);
  long pages = 0;
  int failures = 0;
  for (auto _ : state) {
    for (const std::string& path : documents) {
      const std::string out = output.file("out" + extension);
      // All documents write to the same name, so the output of the one before is cleared first;
      // removing a file that is not there is no error.
      std::filesystem::remove(out);
      // A failure is counted and the loop goes on; the whole run is marked failed after it.
      if (entry(path.c_str(), "", out.c_str(), options, nullptr) != 0) ++failures;
    }
    pages += total;
  }
  if (failures > 0) state.SkipWithError("a conversion failed");
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  Zorv_Release();
}

void BM_TxtCorpus(benchmark::State& state) { run_corpus(state, Zorv_StartPDFToTxt, ".txt"); }
BENCHMARK(BM_TxtCorpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_XlsxCorpus(benchmark::State& state) { run_corpus(state, Zorv_StartPDFToExcel, ".xlsx"); }
BENCHMARK(BM_XlsxCorpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Each page laid out as its own sheet on a grid that follows the page.
void BM_XlsxVisualCorpus(benchmark::State& state) {
  // Only this local copy of the host options changes, so the plain spreadsheet run keeps its own.
  CConvertOptions options = morvent::fixtures::host_options();
  options.sheet_visual_layout = true;
  options.sheet_mode = 1;
  run_corpus(state, Zorv_StartPDFToExcel, ".xlsx", options);
}
BENCHMARK(BM_XlsxVisualCorpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same documents through pdftotext, the text extractor the word checks compare with.
void BM_PdftotextCorpus(benchmark::State& state) {
  Zorv_Initialize(nullptr);
  const std::vector<std::string> documents = corpus();
  const long total = page_total(documents);
  Zorv_Release();
  long pages = 0;
  for (auto _ : state) {
    for (const std::string& path : documents) {
      const std::string command = "pdftotext -enc UTF-8 '" + path + "' /dev/null 2>/dev/null";
      if (std::system(command.c_str()) != 0) state.SkipWithError("pdftotext failed");
    }
    pages += total;
  }
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}
// The work happens in child processes, whose CPU time is not in this process's own, so the rate
// has to be taken from wall time.
BENCHMARK(BM_PdftotextCorpus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace sheet_text_conversion
