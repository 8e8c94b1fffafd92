/*
 * Times two list-marker detectors over the same 10,000 lines, so their costs can be compared. Both
 * benchmarks build the block and the options before the timed loop, then pass the whole block in
 * one call per iteration and report lines as items.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/lists/batch_detection.h"
#include "analysis/lists/batch_two_pass.h"

namespace {

// A block of 10,000 lines mixing numbered, lettered, bulleted, CJK and plain lines.
std::vector<std::string> mixedBlock() {
  const std::vector<std::string> shapes = {
      "1. Introduction to the subject at hand", "(2) second item with a longer body text",
      "a) lettered item", "iv. roman item", "\u2022 bullet item", "\uFF083\uFF09 \u9879\u76EE",
      "\u7B2C\u5341\u4E8C\u7AE0 \u6982\u8981", "3.1.4 Scope of the clause",
      "Plain paragraph text without any marker at all, just words and 12 numbers.",
      "2023\u5E745\u67081\u65E5 report"};
  std::vector<std::string> lines;
  lines.reserve(10000);
  for (std::size_t i = 0; i < 10000; ++i) lines.push_back(shapes[i % shapes.size()]);
  return lines;
}

void BM_DetectBatchTenThousandLines(benchmark::State& state) {
  const std::vector<std::string> lines = mixedBlock();
  morvent::utils::NumberingOptions options = morvent::utils::MakeListNumberingOptions();
  // Set explicitly here; the two-pass benchmark leaves this field as the list options supply it.
  options.batchMode = false;
  options.useSeparators = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(morvent::utils::detectBatch(lines, &options));
  }
  // Items are lines, not calls: 5 iterations count as 50,000.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_DetectBatchTenThousandLines)->Unit(benchmark::kMillisecond);

void BM_DetectBatchTwoPassTenThousandLines(benchmark::State& state) {
  const std::vector<std::string> lines = mixedBlock();
  morvent::utils::NumberingOptions options = morvent::utils::MakeListNumberingOptions();
  options.useSeparators = true;
  options.requireBody = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(morvent::utils::detectBatchTwoPass(lines, &options));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_DetectBatchTwoPassTenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
