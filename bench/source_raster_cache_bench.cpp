#include <benchmark/benchmark.h>

#include <cstdint>

#include "pdf/images/source_raster_cache.h"

namespace {

using morvent::base::SourceRasterCache;
using morvent::base::SourceRasterKey;
using morvent::base::SourceRasterPlacement;
using nimbel::common::ImageObject;

SourceRasterKey key_for(uint64_t stream) {
  SourceRasterPlacement p;
  p.stream_identity = stream;
  p.pixel_width = 512;
  p.pixel_height = 512;
  p.clipped_rect = {36.0f, 36.0f, 292.0f, 292.0f};
  p.object_matrix = {256.0f, 0.0f, 0.0f, 256.0f};
  p.page_width = 612.0f;
  p.page_height = 792.0f;
  return *morvent::base::make_source_raster_key(p);
}

ImageObject raster(int side) {
  ImageObject image;
  image.width = side;
  image.height = side;
  image.channels = 4;
  image.pixels.assign(static_cast<size_t>(side) * side * 4, 0x80);
  return image;
}

// A repeated image on a later page: one lookup among many entries and one copy of its pixels.
// The entry is stored afresh every 8 hits so its use count stays below spilling (a raster that
// is reused often enough moves to disk, and hits then copy only its file's path).
void BM_SourceRasterHit(benchmark::State& state) {
  constexpr int kHitsPerStore = 8;
  const int side = static_cast<int>(state.range(0));
  SourceRasterCache cache;
  for (uint64_t stream = 1; stream <= 64; ++stream) cache.store(key_for(stream), raster(side), true);
  const SourceRasterKey key = key_for(32);
  int hits = 0;
  for (auto _ : state) {
    if (++hits % kHitsPerStore == 0) {
      state.PauseTiming();
      cache.store(key, raster(side), true);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(cache.reuse(key));
  }
  state.SetBytesProcessed(state.iterations() * side * side * 4);
  cache.release();
}
BENCHMARK(BM_SourceRasterHit)->Arg(64)->Arg(512);

// Distinct images filling the cache past its memory bound: store plus least-recently-used
// eviction.
void BM_SourceRasterStoreWithEviction(benchmark::State& state) {
  SourceRasterCache cache({.max_entries = 4096, .max_resident_bytes = uint64_t{16} << 20});
  const ImageObject rendered = raster(512);
  uint64_t stream = 1;
  for (auto _ : state) benchmark::DoNotOptimize(cache.store(key_for(stream++), rendered, true));
  state.counters["evictions"] = static_cast<double>(cache.evictions());
  cache.release();
}
BENCHMARK(BM_SourceRasterStoreWithEviction);

}  // namespace
