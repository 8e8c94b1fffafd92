// The span splitting, ordering and row grouping passes of line building on a dense page: 3,000
// spans of 6 glyphs in 100 rows of 30, each span its own source text object painted in reading
// order; every tenth span runs onto the row below, and four vertical rules stand between columns of
// spans.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/rows/internal_rows.h"
#include "analysis/rows/intrusion_split.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_path_context.h"
#include "analysis/rows/source_flow_visual_rows.h"
#include "analysis/rows/span_visual_order.h"
#include "model/path_records.h"
#include "model/span_text.h"

namespace morvent::utils::row_passes {
namespace {

using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::TextSpan;

constexpr int kRows = 100;
constexpr int kSpansPerRow = 30;
constexpr int kGlyphsPerSpan = 6;
constexpr int kSpanRunningOn = 10;  // every tenth span holds glyphs of two rows
constexpr float kGlyphWidth = 3.0f;
constexpr float kRowHeight = 10.0f;
constexpr float kRowPitch = 14.0f;
// 18 pt of glyphs and a 2 pt gap; the column rules stand in such gaps.
constexpr float kSpanPitch = kGlyphsPerSpan * kGlyphWidth + 2.0f;

TextSpan make_span(int row, int column) {
  TextSpan span;
  const int index = row * kSpansPerRow + column;
  for (int g = 0; g < kGlyphsPerSpan; ++g) {
    // Spans 0, 10, 20 and so on drop their last three glyphs by one row pitch: span 0 has glyphs 0
    // to 2 at top 0 and 3 to 5 at top 14. As 30 is a multiple of 10, these are columns 0, 10 and
    // 20 of every row, so the dropped half fills the place left by the same column of the row
    // below and overlaps nothing.
    const bool next_row = index % kSpanRunningOn == 0 && g >= kGlyphsPerSpan / 2;
    const float top = static_cast<float>(row) * kRowPitch + (next_row ? kRowPitch : 0.0f);
    const float left =
        static_cast<float>(column) * kSpanPitch + static_cast<float>(g) * kGlyphWidth;
    Char glyph;
    glyph.code_point = g == kGlyphsPerSpan - 1 ? 0x20 : static_cast<uint32_t>('a' + g);
    glyph.char_code = glyph.code_point;
    glyph.box = {left, top, left + kGlyphWidth, top + kRowHeight};
    glyph.origin = {left, top + kRowHeight};
    glyph.ascent = kRowHeight * 0.8f;
    glyph.descent = -kRowHeight * 0.2f;
    glyph.source_object_id = static_cast<uint32_t>(index + 1);
    // Orders are unique over the page and rise in reading order, while the glyphs of a span share
    // its id: glyph 2 of span 31 has id 32 and order 31 * 6 + 2 = 188.
    glyph.source_order = index * kGlyphsPerSpan + g;
    span.chars.push_back(glyph);
  }
  span.cleanup(false);
  set_span_text(span);
  return span;
}

std::vector<TextSpan> dense_page() {
  std::vector<TextSpan> spans;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kSpansPerRow; ++column) spans.push_back(make_span(row, column));
  }
  return spans;
}

std::vector<PathObject> column_rules() {
  std::vector<PathObject> rules;
  for (int column = 6; column < kSpansPerRow; column += 6) {
    // For column 6, x = 119: column 5 ends at 118 and column 6 starts at 120, so the rule runs
    // midway between them. Its box adds half the stroke width on each side, 118.75 to 119.25, and
    // touches no glyph.
    const float x = static_cast<float>(column) * kSpanPitch - 1.0f;
    PathObject rule;
    rule.shape_type = nimbel::common::ShapeType::kLine;
    rule.has_stroke = true;
    rule.stroke_width = 0.5f;
    rule.commands = {{nimbel::common::ShapeType::kMoveTo, {{x, 0.0f}}},
                     {nimbel::common::ShapeType::kLineTo, {{x, kRows * kRowPitch}}}};
    rule.bbox = {x - 0.25f, 0.0f, x + 0.25f, kRows * kRowPitch};
    rules.push_back(rule);
  }
  return rules;
}

void BM_RowPassesDensePage(benchmark::State& state) {
  const std::vector<TextSpan> page = dense_page();
  const std::vector<PathObject> rules = column_rules();
  for (auto _ : state) {
    // The splits and the sort work on this vector in place, so each iteration needs its own copy
    // of the page.
    std::vector<TextSpan> spans = page;
    split_spans_by_internal_visual_rows(spans);
    IntrusionSplit::split_spans_by_internal_intrusion(spans);
    // The orders are collected after the first two splits, and the path context is built from
    // them. The flow split and the grouping then share both, with the sort in between.
    const std::vector<uint32_t> orders = collect_text_paint_orders(spans);
    const SourceFlowPathContext context = build_source_flow_path_context(spans, &rules, orders);
    split_spans_by_discontinuous_source_flow(spans, orders, &rules, &context);
    sort_source_flow_spans_in_visual_order(spans);
    benchmark::DoNotOptimize(group_source_continuous_visual_rows(spans, orders, &rules, &context));
  }
}
BENCHMARK(BM_RowPassesDensePage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::utils::row_passes
