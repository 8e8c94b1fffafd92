#include <benchmark/benchmark.h>

#include <cmath>

#include "docx/evidence/source_path_support_geometry.h"

namespace curved_path_support {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;

// A filled closed path of `count` cubic arcs round a wavy circle, like a detailed map outline.
PathObject wavy_circle(int count) {
  constexpr float kCentre = 300.0f;
  constexpr float kRadius = 200.0f;
  const auto at = [](float angle, float radius) {
    return Point{kCentre + radius * std::cos(angle), kCentre + radius * std::sin(angle)};
  };
  PathObject path;
  path.has_fill = true;
  path.commands.push_back({ShapeType::kMoveTo, {at(0.0f, kRadius)}});
  const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(count);
  for (int i = 1; i <= count; ++i) {
    const float end = step * static_cast<float>(i);
    const float radius = kRadius * (1.0f + 0.05f * std::sin(40.0f * end));
    path.commands.push_back(
        {ShapeType::kCurveTo, {at(end - step * 2 / 3, kRadius), at(end - step / 3, radius), at(end, radius)}});
  }
  path.commands.push_back({ShapeType::kClose, {}});
  path.bbox = {kCentre - 1.1f * kRadius, kCentre - 1.1f * kRadius, kCentre + 1.1f * kRadius,
               kCentre + 1.1f * kRadius};
  return path;
}

// The support of one curved path: every segment's midpoint is tested as a fill witness.
void BM_CurvedPathSupport(benchmark::State& state) {
  const PathObject path = wavy_circle(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    morvent::conversion::docx::SourcePathPaintRecord record;
    benchmark::DoNotOptimize(morvent::conversion::docx::build_support_geometry(path, record));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CurvedPathSupport)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curved_path_support
