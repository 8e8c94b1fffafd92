/*
 * Builds three path groups in memory and times how PDFPathRender turns each into an image: many
 * thin straight rules, many filled curves, and one line across a very large area. The groups are
 * built before the timed loop and reused by every iteration, so setup is not measured. The first
 * two report groups per second; the third runs a fixed three times.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pdf/paths/path_render.h"

namespace path_render {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;

PathObject stroked_line(float x1, float y1, float x2, float y2, float width) {
  PathObject path;
  path.has_stroke = true;
  path.stroke_width = width;
  path.commands = {{ShapeType::kMoveTo, {{x1, y1}}}, {ShapeType::kLineTo, {{x2, y2}}}};
  return path;
}

// A 400 x 300 pt ruled table: 31 horizontal and 21 vertical rules, every fifth one dashed,
// over a filled header band.
PathGroup table_group() {
  PathGroup group{0, {0, 0, 400, 300}, {}};
  PathObject band;
  band.has_fill = true;
  band.fill_color = {220, 230, 240, 255};
  band.commands = {{ShapeType::kMoveTo, {{0, 0}}},
                   {ShapeType::kLineTo, {{400, 0}}},
                   {ShapeType::kLineTo, {{400, 20}}},
                   {ShapeType::kLineTo, {{0, 20}}},
                   {ShapeType::kClose, {}}};
  group.paths.push_back(band);
  // Both loops include their end value, so the last rules lie on the edges of the group, at y =
  // 300 and x = 400.
  for (int i = 0; i <= 30; ++i)
    group.paths.push_back(stroked_line(0, i * 10.0f, 400, i * 10.0f, 0.5f));
  for (int i = 0; i <= 20; ++i)
    group.paths.push_back(stroked_line(i * 20.0f, 0, i * 20.0f, 300, 0.5f));
  // The band is entry 0, so starting at 1 leaves it out. Entries 1 to 31 are the horizontal rules
  // and 32 to 52 the vertical ones; the dashes go to 1, 6, ... 51, which is 7 horizontal and 4
  // vertical rules.
  for (std::size_t i = 1; i < group.paths.size(); i += 5) group.paths[i].dash_array = {3, 2};
  return group;
}

// A 200 x 200 pt chart: 400 translucent filled circles of four cubics each.
PathGroup curve_group() {
  PathGroup group{0, {0, 0, 200, 200}, {}};
  constexpr float kArc = 0.5523f;  // control distance of a quarter circle of radius 1
  for (int i = 0; i < 400; ++i) {
    // Circle 23 lands in column 23 % 20 = 3 and row 23 / 20 = 1, centre (35, 15). The division
    // must stay in integers, or the centres would drift within a row. A radius of 4 in a 10 pt
    // cell keeps neighbours 2 pt apart.
    const float cx = static_cast<float>(i % 20) * 10 + 5, cy = static_cast<float>(i / 20) * 10 + 5;
    const float r = 4.0f, k = kArc * r;
    PathObject circle;
    circle.has_fill = true;
    circle.fill_color = {200, 40, 40, 160};
    // Each curve gives two control points and an end point, and starts where the one before it
    // ended; the fourth returns to the first point.
    circle.commands = {{ShapeType::kMoveTo, {{cx + r, cy}}},
                       {ShapeType::kCurveTo, {{cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r}}},
                       {ShapeType::kCurveTo, {{cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy}}},
                       {ShapeType::kCurveTo, {{cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r}}},
                       {ShapeType::kCurveTo, {{cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}}},
                       {ShapeType::kClose, {}}};
    group.paths.push_back(circle);
  }
  return group;
}

void BM_RenderTableGroup(benchmark::State& state) {
  const PathGroup group = table_group();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        morvent::base::PDFPathRender::render_path_group_to_image_object(group));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderTableGroup)->Unit(benchmark::kMillisecond);

void BM_RenderCurveGroup(benchmark::State& state) {
  const PathGroup group = curve_group();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        morvent::base::PDFPathRender::render_path_group_to_image_object(group));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderCurveGroup)->Unit(benchmark::kMillisecond);

// A 5000 x 5000 pt group: drawn at the 160 MiB budget (6476 x 6476 pixels).
void BM_RenderBudgetGroup(benchmark::State& state) {
  // At four bytes a pixel, 6476 * 6476 takes 167,754,304 bytes, just under the 167,772,160 of 160
  // MiB; one pixel more each way would exceed it.
  PathGroup group{0, {0, 0, 5000, 5000}, {stroked_line(0, 0, 5000, 5000, 2)}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        morvent::base::PDFPathRender::render_path_group_to_image_object(group));
  }
}
BENCHMARK(BM_RenderBudgetGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace path_render
