// The page-level span passes on a dense page: 3,000 words of 6 glyphs in 100 rows of 30, each
// word painted twice (fill, then stroke) by consecutive text objects, with a one-glyph
// punctuation span after every fifth word. The overlapping-span merge alone also runs on pages
// of 25 to 400 such rows (one page-tall row count, the cost of each row its own).
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/spans/overlapping_span_merge.h"
#include "analysis/spans/symbol_span_pass.h"
#include "model/page.h"
#include "model/span_text.h"

namespace morvent::utils::page_span_passes {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr int kRows = 100;
constexpr int kWordsPerRow = 30;
constexpr int kGlyphsPerWord = 6;
constexpr int kPunctuationEvery = 5;
constexpr float kGlyphWidth = 3.0f;
constexpr float kRowHeight = 10.0f;
constexpr float kRowPitch = 14.0f;
// A word covers 6 * 3 = 18 pt of a 24 pt pitch. A punctuation glyph takes 18 to 21 of it, so it
// touches the word before it and stays 3 pt clear of the next.
constexpr float kWordPitch = (kGlyphsPerWord + 1) * kGlyphWidth + 3.0f;

// Lays the glyphs edge to edge from `left`, all with one object id and order. A count of one
// yields a comma; otherwise the letters run from 'a', so counts above 26 leave the alphabet.
TextSpan make_span(float left, float top, int glyphs, uint32_t object, int32_t order) {
  TextSpan span;
  for (int g = 0; g < glyphs; ++g) {
    const float x = left + static_cast<float>(g) * kGlyphWidth;
    Char glyph;
    glyph.code_point = glyphs == 1 ? ',' : static_cast<uint32_t>('a' + g);
    glyph.box = {x, top, x + kGlyphWidth, top + kRowHeight};
    glyph.origin = {x, top + kRowHeight};
    glyph.ascent = kRowHeight * 0.8f;
    glyph.descent = -kRowHeight * 0.2f;
    glyph.source_object_id = object;
    glyph.source_order = order;
    span.chars.push_back(glyph);
  }
  span.style.font_size = kRowHeight;
  span.cleanup(false);
  set_span_text(span);
  return span;
}

// `object` rises before each span, so ids start at 1 and no two spans share one. The two copies of
// a word have equal boxes and differ only in id and order. Words 0, 5, 10, 15, 20 and 25 get a
// comma, which makes 60 + 6 = 66 spans a row and 6,600 for 100 rows.
std::vector<TextSpan> dense_page(int rows = kRows) {
  std::vector<TextSpan> spans;
  uint32_t object = 0;
  for (int row = 0; row < rows; ++row) {
    const float top = static_cast<float>(row) * kRowPitch;
    for (int word = 0; word < kWordsPerRow; ++word) {
      const float left = static_cast<float>(word) * kWordPitch;
      for (int copy = 0; copy < 2; ++copy) {
        ++object;
        spans.push_back(make_span(left, top, kGlyphsPerWord, object, static_cast<int32_t>(object)));
      }
      if (word % kPunctuationEvery == 0) {
        ++object;
        spans.push_back(make_span(left + kGlyphsPerWord * kGlyphWidth, top, 1, object,
                                  static_cast<int32_t>(object)));
      }
    }
  }
  return spans;
}

void BM_PageSpanPassesDensePage(benchmark::State& state) {
  const std::vector<TextSpan> spans = dense_page();
  for (auto _ : state) {
    nimbel::common::Page page;
    // The passes work on the page in place, so each iteration starts from a fresh copy; making it
    // is part of the measured time.
    page.spans = spans;
    SymbolSpanPass::process_symbol_span(page);
    OverlappingSpanMerge::merge_overlapping_textspans(page.spans);
    benchmark::DoNotOptimize(page.spans.data());
  }
}
BENCHMARK(BM_PageSpanPassesDensePage)->Unit(benchmark::kMillisecond);

void BM_OverlappingSpanMergeRows(benchmark::State& state) {
  const std::vector<TextSpan> spans = dense_page(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<TextSpan> page = spans;
    OverlappingSpanMerge::merge_overlapping_textspans(page);
    benchmark::DoNotOptimize(page.data());
  }
  // Items are input spans: 1,650, 6,600 and 26,400 for the three sizes. A steady rate across them
  // means the cost grows linearly with the rows.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spans.size()));
}
BENCHMARK(BM_OverlappingSpanMergeRows)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::utils::page_span_passes
