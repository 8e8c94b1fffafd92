// The text-object merge passes on a page of many one-line objects, beside the literal loops
// that rescan every pair after each merge. Inline: rows of 20 four-letter words 2 pt apart,
// each word its own object, so every row becomes one object. Flow: two-line paragraphs set as
// one object per line, the first line ending in a comma, so every paragraph becomes one object.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/merging/plain_restart_loops.h"
#include "analysis/vel_algorithm.h"

namespace morvent::utils::text_object_merge {
namespace {

using nimbel::common::PageObject;

constexpr int kWordsPerRow = 20;
constexpr float kRowPitch = 14.0f;
const nimbel::common::Rect kContainer{50, 0, 550, 1.0e6f};

std::vector<PageObject> word_rows(int objects) {
  std::vector<PageObject> page;
  for (int i = 0; i < objects; ++i) {
    const float left = static_cast<float>(i % kWordsPerRow) * 22.0f;
    const float top = static_cast<float>(i / kWordsPerRow) * kRowPitch;
    page.push_back(testing::text_object({testing::text_line(U"word", left, top, 10, 5)}));
  }
  return page;
}

std::vector<PageObject> paragraph_lines(int objects) {
  std::vector<PageObject> page;
  float top = 0;
  for (int i = 0; i < objects; ++i) {
    const bool first = i % 2 == 0;
    page.push_back(testing::text_object(
        {testing::text_line(first ? U"a first line of text," : U"and its end.", 50, top, 10, 5)}));
    top += first ? kRowPitch : 2 * kRowPitch;
  }
  return page;
}

template <typename Pass>
void run(benchmark::State& state, std::vector<PageObject> (*make_page)(int), Pass pass) {
  const std::vector<PageObject> page = make_page(static_cast<int>(state.range(0)));
  std::size_t left = 0;
  for (auto _ : state) {
    std::vector<PageObject> objects = page;
    pass(objects);
    left = objects.size();
    benchmark::DoNotOptimize(objects.data());
  }
  state.counters["objects_left"] = static_cast<double>(left);
}

void BM_InlineMerge(benchmark::State& state) {
  run(state, word_rows, [](std::vector<PageObject>& objects) {
    VELAlgorithm::merge_adjacent_horizontal_inline_text_objects(objects, nullptr);
  });
}

void BM_InlineMergeRestartLoop(benchmark::State& state) {
  run(state, word_rows,
      [](std::vector<PageObject>& objects) { testing::plain_inline_pass(objects, nullptr); });
}

void BM_FlowMerge(benchmark::State& state) {
  run(state, paragraph_lines, [](std::vector<PageObject>& objects) {
    VELAlgorithm::merge_adjacent_horizontal_text_flow_objects(objects, &kContainer, nullptr,
                                                              nullptr);
  });
}

void BM_FlowMergeRestartLoop(benchmark::State& state) {
  run(state, paragraph_lines, [](std::vector<PageObject>& objects) {
    testing::plain_text_flow_pass(objects, &kContainer, nullptr, nullptr);
  });
}

// The literal loops grow with the cube of the object count: up to 500 objects they finish in
// seconds; 2,000 would take minutes.
BENCHMARK(BM_InlineMerge)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineMergeRestartLoop)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowMerge)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowMergeRestartLoop)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::utils::text_object_merge
