// The span font plan of a page of figures: 120 rows, each a word and 40 numbers. Every number
// is a span without letters that takes its face and style from its nearest neighbour in height;
// the worst case for the donor search, which reads only the spans of the number's own rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "docx/line_fitting/document_span_font_plan.h"
#include "pdf/pdf_font.h"
#include "model/page.h"
#include "model/utf8.h"
#include "morvent/morvent_c.h"

namespace morvent::common::symbol_span_donor {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr int kRows = 120;
constexpr int kNumbersPerRow = 40;
constexpr float kGlyphWidth = 5.0f;
constexpr float kRowHeight = 10.0f;
constexpr float kRowPitch = 12.0f;
constexpr float kCellPitch = 30.0f;

TextSpan make_span(const std::u32string& text, float left, float top) {
  TextSpan span;
  span.style.font_family = "Arial";
  span.style.font_size = kRowHeight;
  float x = left;
  for (char32_t code_point : text) {
    Char c;
    c.code_point = c.char_code = code_point;
    c.box = {x, top, x + kGlyphWidth, top + kRowHeight};
    x += kGlyphWidth;
    span.chars.push_back(c);
    utils::utf8::append(span.text, code_point);
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = {left, top, x, top + kRowHeight};
  return span;
}

nimbel::common::Page figures_page() {
  nimbel::common::Page page;
  for (int row = 0; row < kRows; ++row) {
    const float top = 20.0f + static_cast<float>(row) * kRowPitch;
    page.spans.push_back(make_span(U"Total", 10.0f, top));
    for (int cell = 0; cell < kNumbersPerRow; ++cell) {
      const std::string digits = std::to_string(1000 + row * kNumbersPerRow + cell);
      page.spans.push_back(make_span(std::u32string(digits.begin(), digits.end()),
                                     60.0f + static_cast<float>(cell) * kCellPitch, top));
    }
  }
  return page;
}

void BM_SymbolSpanDonorsFiguresPage(benchmark::State& state) {
  Zorv_Initialize(nullptr);
  std::size_t spans = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<nimbel::common::Page> pages;
    pages.push_back(figures_page());
    spans = pages.front().spans.size();
    font::FontManager fonts;
    DocumentSpanFontPlan plan(fonts, nullptr, true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(plan.run(pages));
  }
  state.counters["spans"] = static_cast<double>(spans);
  Zorv_Release();
}
BENCHMARK(BM_SymbolSpanDonorsFiguresPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::common::symbol_span_donor
