#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "pdf/paths/pdf_path.h"

namespace line_segment_merge_cases {
namespace {

using nimbel::common::PathObject;
using nimbel::common::ShapeType;

// A stroked rule as extraction leaves it: two points, box widened across by half the width.
PathObject rule(float x1, float y1, float x2, float y2, float width) {
  PathObject path;
  path.shape_type = ShapeType::kLine;
  path.has_stroke = true;
  path.stroke_width = width;
  path.commands = {{ShapeType::kMoveTo, {{x1, y1}}}, {ShapeType::kLineTo, {{x2, y2}}}};
  const float half = width * 0.5f;
  path.bbox = y1 == y2 ? nimbel::common::Rect{x1, y1 - half, x2, y1 + half}
                       : nimbel::common::Rect{x1 - half, y1, x1 + half, y2};
  return path;
}

// Rules of many ruled tables on a large page: each cell edge is drawn as its own rule, so
// neighbouring edges touch and merge; one rule in ten is drawn twice.
std::vector<PathObject> table_rules(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
  std::vector<PathObject> rules;
  rules.reserve(count);
  int k = 0;
  while (static_cast<int>(rules.size()) < count) {
    const float column = static_cast<float>(k % 100) * 20.0f;
    const float row = static_cast<float>(k / 100) * 12.0f;
    ++k;
    rules.push_back(rule(column, row + jitter(random), column + 20, row, 0.5f));
    rules.push_back(rule(column, row, column, row + 12, 0.5f));
    if (k % 10 == 0) rules.push_back(rule(column, row, column + 20, row, 0.75f));
  }
  rules.resize(count);
  return rules;
}

void BM_MergeLineSegments(benchmark::State& state) {
  const std::vector<PathObject> rules = table_rules(static_cast<int>(state.range(0)));
  std::size_t merged = 0;
  for (auto _ : state) {
    const std::vector<PathObject> result = morvent::base::PDFPath::merge_line_segments(rules, 1.0f);
    merged = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["rules_out"] = static_cast<double>(merged);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MergeLineSegments)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace line_segment_merge_cases
