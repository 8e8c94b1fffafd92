// Building the text lines of a dense page: 3,000 spans of five 10 pt glyphs in 100 rows,
// handed over shuffled; every tenth span carries a lowered small digit (a subscript to split).
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis/lines/object_lines.h"
#include "analysis/lines/span_lines.h"

namespace morvent::utils::text_lines_cases {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr int kRows = 100;
constexpr int kSpansPerRow = 30;
constexpr int kGlyphsPerSpan = 5;
constexpr int kSubscriptEvery = 10;
constexpr float kGlyphWidth = 5.0f;
constexpr float kFontSize = 10.0f;
constexpr float kRowPitch = 14.0f;
constexpr float kSpanGap = 3.0f;

Char make_glyph(uint32_t code_point, float left, float top, float height, float width) {
  Char c;
  c.code_point = code_point;
  c.char_code = code_point;
  c.box = {left, top, left + width, top + height};
  c.origin = {left, top + height};
  c.ascent = height * 0.8f;
  c.descent = -height * 0.2f;
  return c;
}

TextSpan make_span(int row, int column) {
  TextSpan span;
  span.style.font_size = kFontSize;
  const float top = static_cast<float>(row) * kRowPitch;
  float left = static_cast<float>(column) * (kGlyphsPerSpan * kGlyphWidth + kSpanGap);
  const float start = left;
  for (int g = 0; g < kGlyphsPerSpan; ++g) {
    const bool subscript = column % kSubscriptEvery == 0 && g == 2;
    span.chars.push_back(subscript ? make_glyph('2', left, top + 4.0f, 7.0f, 4.0f)
                                   : make_glyph(static_cast<uint32_t>('a' + g), left, top, kFontSize, kGlyphWidth));
    left = span.chars.back().box.right;
  }
  span.rect = {start, top, left, top + 11.0f};
  span.char_count = kGlyphsPerSpan;
  return span;
}

std::vector<TextSpan> page_spans() {
  std::vector<TextSpan> spans;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kSpansPerRow; ++column) spans.push_back(make_span(row, column));
  }
  std::mt19937 random(11);
  std::shuffle(spans.begin(), spans.end(), random);
  return spans;
}

void BM_TextLinesOfDensePage(benchmark::State& state) {
  const std::vector<TextSpan> input = page_spans();
  for (auto _ : state) {
    std::vector<TextSpan> spans = input;
    auto lines = ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, false);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_TextLinesOfDensePage)->Unit(benchmark::kMillisecond);

// The same page as unclaimed spans: every pair is tested (plain) or the spans are ordered and
// walked in rows (source flow, glyphs without paint orders).
void BM_UnclaimedTextLinesOfDensePage(benchmark::State& state) {
  const std::vector<TextSpan> input = page_spans();
  const bool source_flow = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<TextSpan> spans = input;
    auto lines = SpanLines::merge_pdf_spans_to_text_lines(spans, source_flow, nullptr, nullptr);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_UnclaimedTextLinesOfDensePage)->ArgName("source_flow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::utils::text_lines_cases
