/*
 * Times the shaping of 10,000 generated runs with one font face, once with the font caches emptied
 * before each iteration and once with them already filled. Both benchmarks time the same
 * measure_all pass over the same face and runs, and differ in when they release the caches. The
 * rate is reported after the loop, when the iteration count is final.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "font/font_scanner.h"
#include "font/shaping/native_run_metrics.h"
#include "font/caches/thread_font_caches.h"

namespace {

using nimbel::common::FontInfo;

constexpr int kRunCount = 10000;

FontInfo carlito() {
  std::vector<FontInfo> faces;
  morvent::base::FontScanner::parse_font_file("/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf", faces);
  return faces.empty() ? FontInfo{} : faces.front();
}

// 10,000 distinct runs of 4 to 12 letters, digits and spaces.
std::vector<std::vector<uint32_t>> distinct_runs() {
  // The space is last, at index 62: random picks modulo 63 can reach it, the index letters modulo
  // 62 cannot.
  static const std::u32string kAlphabet = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
  std::mt19937 random(42);
  std::vector<std::vector<uint32_t>> runs;
  for (int i = 0; i < kRunCount; ++i) {
    // The random part has 4 plus 0 to 8 characters, and the three index letters bring the run to 7
    // to 15. For i = 100 the indices are 38, 1 and 0, so the run ends in "Mba".
    std::vector<uint32_t> run(4 + random() % 9);
    for (uint32_t& cp : run) cp = kAlphabet[random() % kAlphabet.size()];
    // The index in three letters of the alphabet: no two runs repeat.
    for (int digit = i, k = 0; k < 3; ++k, digit /= 62) run.push_back(kAlphabet[static_cast<std::size_t>(digit % 62)]);
    runs.push_back(std::move(run));
  }
  return runs;
}

void measure_all(const std::vector<std::vector<uint32_t>>& runs, const FontInfo& face) {
  for (const std::vector<uint32_t>& run : runs) {
    benchmark::DoNotOptimize(font::shape_word_target_run(run, face, 11.0f, false, font::WordTargetKind::kWindowsWord));
  }
}

void report_rate(benchmark::State& state) {
  state.counters["runs_per_second"] =
      benchmark::Counter(static_cast<double>(kRunCount) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// Every run measured by both backends, starting without shapers, faces or cached runs.
void BM_WordTargetRunsCold(benchmark::State& state) {
  const FontInfo face = carlito();
  const std::vector<std::vector<uint32_t>> runs = distinct_runs();
  for (auto _ : state) {
    state.PauseTiming();
    font::release_thread_font_caches();
    state.ResumeTiming();
    measure_all(runs, face);
  }
  report_rate(state);
}
BENCHMARK(BM_WordTargetRunsCold)->Unit(benchmark::kMillisecond);

// The same runs again: each is a cache hit.
void BM_WordTargetRunsWarm(benchmark::State& state) {
  const FontInfo face = carlito();
  const std::vector<std::vector<uint32_t>> runs = distinct_runs();
  font::release_thread_font_caches();
  // This untimed pass fills the caches just emptied, so the first timed iteration does not pay for
  // the shaping.
  measure_all(runs, face);
  for (auto _ : state) measure_all(runs, face);
  report_rate(state);
  font::release_thread_font_caches();
}
BENCHMARK(BM_WordTargetRunsWarm)->Unit(benchmark::kMillisecond);

}  // namespace
