/*
 * Times two separate jobs on source files: indexing the objects of a loaded page, and
 * fingerprinting a large file. Each benchmark creates its own input before the timed loop; the
 * index one also keeps the PDF manager and the page open until its loop is done.
 */
#include "fixtures/object_index_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/source/pdf_source_file_fingerprint.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace page_object_index_cases {
namespace {

using morvent::base::PDFManager;
using morvent::base::PdfPageObjectIndex;

// Index of one loaded page of `squares` objects (a tenth of them through a form); reported
// per object.
void BM_PageObjectIndexBuild(benchmark::State& state) {
  const auto squares = static_cast<int>(state.range(0));
  PDFManager::init();
  // The order matters: the page is loaded only once the document has opened.
  if (PDFManager::load_document(morvent::fixtures::many_objects_pdf(squares), "") != 0 ||
      PDFManager::load_page(0) == nullptr) {
    state.SkipWithError("the generated document cannot be opened");
    PDFManager::release();
    return;
  }
  std::size_t records = 0;
  std::size_t storage = 0;
  for (auto _ : state) {
    // Each iteration builds and destroys a whole index of the same page, so the figures kept from
    // the last one hold for all of them.
    const PdfPageObjectIndex index(PDFManager::get_page(), PDFManager::get_text_page(), 1, {});
    records = index.records.size();
    storage = index.estimated_storage_bytes();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
  state.counters["index_bytes"] = static_cast<double>(storage);
  PDFManager::release();
}
BENCHMARK(BM_PageObjectIndexBuild)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// SHA-256 fingerprint of a 64 MiB file; reported in bytes per second.
void BM_SourceFileFingerprint(benchmark::State& state) {
  // 64 shifted left by 20 is 67,108,864 bytes, written below as 64 blocks of 1 MiB.
  constexpr std::size_t kBytes = std::size_t{64} << 20;
  const std::string path = morvent::fixtures::fixture_dir() + "/fingerprint_64mib.bin";
  {
    // The inner scope closes the file, which flushes it, before the first fingerprint reads it.
    std::ofstream file(path, std::ios::binary);
    const std::string block(1 << 20, 'x');
    for (std::size_t written = 0; written < kBytes; written += block.size()) file << block;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(morvent::base::make_pdf_source_file_fingerprint(path));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_SourceFileFingerprint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace page_object_index_cases
