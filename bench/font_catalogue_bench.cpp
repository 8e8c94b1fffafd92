#include <benchmark/benchmark.h>

#include "api/scratch_folder.h"
#include "font/caches/font_catalogue_cache.h"
#include "font/font_data_base.h"
#include "font/font_fallback.h"
#include "font/font_file_enumerator.h"
#include "font/font_scanner.h"

namespace {

using morvent::base::FontCatalogueCache;
using morvent::base::FontCatalogueSource;
using nimbel::font::FontDataBase;

// Whole catalogue build as at engine start, through the user's catalogue cache: aliases and
// profile, and the stamp check with the cache read or the scan of every face.
void BM_CatalogueBuild(benchmark::State& state) {
  for (auto _ : state) {
    FontDataBase::load_font_info();
    benchmark::DoNotOptimize(FontDataBase::get_font_info().data());
    state.PauseTiming();
    state.counters["faces"] = static_cast<double>(FontDataBase::get_font_info().size());
    FontDataBase::get_instance().clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CatalogueBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// The system's faces scanned from their files (no cache file): what a first or cold start pays.
void BM_CatalogueScan(benchmark::State& state) {
  FontCatalogueSource source = FontCatalogueCache::system_source();
  source.cache_path.clear();
  for (auto _ : state) benchmark::DoNotOptimize(FontCatalogueCache::load(source).data());
}
BENCHMARK(BM_CatalogueScan)->Unit(benchmark::kMillisecond)->Iterations(5);

// The system's faces read back from a current cache file: what a warm start pays.
void BM_CatalogueFromCache(benchmark::State& state) {
  const morvent::testing::ScratchFolder folder;
  FontCatalogueSource source = FontCatalogueCache::system_source();
  source.cache_path = folder.file("morvent/font-catalogue");
  FontCatalogueCache::load(source);
  for (auto _ : state) benchmark::DoNotOptimize(FontCatalogueCache::load(source).data());
}
BENCHMARK(BM_CatalogueFromCache)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FontFileEnumeration(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> files = morvent::base::FontFileEnumerator::enumerate();
    state.counters["files"] = static_cast<double>(files.size());
    benchmark::DoNotOptimize(files.data());
  }
}
BENCHMARK(BM_FontFileEnumeration)->Unit(benchmark::kMillisecond);

// A fallback resolution for CJK text after the first (cached candidates and traits).
void BM_FallbackResolution(benchmark::State& state) {
  fontfallback::FontQuery query;
  query.family = "Times New Roman";
  query.codepoints = {'A', 0x4E2D, 0x6587, 0x0E01};
  query.skip_font_data = true;
  fontfallback::ResolveFontFallback(query);
  for (auto _ : state) {
    benchmark::DoNotOptimize(fontfallback::ResolveFontFallback(query));
  }
}
BENCHMARK(BM_FallbackResolution)->Unit(benchmark::kMicrosecond);

}  // namespace
