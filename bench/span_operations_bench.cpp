// Span clean-up and text-object merge on a page-sized input: 2,000 spans of 8 glyphs in
// 100 rows, glyphs and spans handed over out of reading order as extraction often does.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/text_object.h"

namespace nimbel::common {
namespace {

constexpr int kRows = 100;
constexpr int kSpansPerRow = 20;
constexpr int kGlyphsPerSpan = 8;
constexpr float kGlyphWidth = 3.0f;
constexpr float kRowHeight = 10.0f;

// Columns sit 8 * 3 + 1 = 25 units apart, so column 3 covers 75 to 99 and a gap of 1 remains
// before column 4.
TextSpan make_span(int row, int column, std::mt19937& random) {
  TextSpan span;
  const float top = static_cast<float>(row) * (kRowHeight + 2.0f);
  const float left = static_cast<float>(column) * (kGlyphsPerSpan * kGlyphWidth + 1.0f);
  for (int g = 0; g < kGlyphsPerSpan; ++g) {
    Char glyph;
    // The last glyph is a space, so before the shuffle the glyphs spell the same eight characters
    // as span.text.
    glyph.code_point = g == kGlyphsPerSpan - 1 ? 0x20 : static_cast<uint32_t>('a' + g);
    glyph.char_code = glyph.code_point;
    glyph.box = {left + static_cast<float>(g) * kGlyphWidth, top,
                 left + static_cast<float>(g + 1) * kGlyphWidth, top + kRowHeight};
    glyph.origin = {glyph.box.left, glyph.box.bottom};
    span.chars.push_back(glyph);
  }
  // Boxes and origins are set before the shuffle, so each glyph keeps its place on the page and
  // only its index in chars changes.
  std::shuffle(span.chars.begin(), span.chars.end(), random);
  span.rect = {left, top, left + kGlyphsPerSpan * kGlyphWidth, top + kRowHeight};
  span.text = "abcdefg ";
  return span;
}

std::vector<TextSpan> page_spans() {
  // The fixed seed makes every call in one build return the same spans, so both benchmarks work on
  // the same page.
  std::mt19937 random(7);
  std::vector<TextSpan> spans;
  // Row-major order matters: page_blocks finds a span by row * kSpansPerRow + column.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kSpansPerRow; ++column) {
      spans.push_back(make_span(row, column, random));
    }
  }
  return spans;
}

// One text object per half row, so merging by line joins the halves of every row.
std::vector<TextObject> page_blocks() {
  std::vector<TextSpan> spans = page_spans();
  std::vector<TextObject> blocks;
  constexpr int kHalf = kSpansPerRow / 2;
  for (int row = 0; row < kRows; ++row) {
    for (int half = 0; half < 2; ++half) {
      TextObject block;
      TextLine line;
      for (int column = 0; column < kHalf; ++column) {
        // Row 3, half 1, column 4 gives 3 * 20 + 10 + 4 = 74. Each index comes up once, so no
        // moved-from span is read again.
        TextSpan& span = spans[static_cast<std::size_t>(row * kSpansPerRow + half * kHalf + column)];
        line.rect.union_rect(span.rect, false);
        line.spans.push_back(std::move(span));
      }
      block.rect = line.rect;
      block.lines.push_back(std::move(line));
      blocks.push_back(std::move(block));
    }
  }
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937(11));
  return blocks;
}

void BM_SpanCleanup(benchmark::State& state) {
  const std::vector<TextSpan> input = page_spans();
  for (auto _ : state) {
    state.PauseTiming();
    // Cleanup works on the spans in place, so each iteration needs a fresh shuffled copy, made
    // while the clock is stopped.
    std::vector<TextSpan> spans = input;
    state.ResumeTiming();
    for (TextSpan& span : spans) {
      span.cleanup(true);
    }
    benchmark::DoNotOptimize(spans.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_SpanCleanup)->Unit(benchmark::kMillisecond);

void BM_TextObjectMergeByLine(benchmark::State& state) {
  const std::vector<TextObject> input = page_blocks();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TextObject> blocks = input;
    state.ResumeTiming();
    // The reference stays valid because blocks is not resized while the other 199 objects are
    // merged into it.
    TextObject& target = blocks.front();
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      target.merge(&blocks[i], true);
    }
    target.cleanup(false);
    benchmark::DoNotOptimize(target.lines.data());
  }
  // Counts spans, not the 200 objects, so the rate has the same unit as in BM_SpanCleanup.
  state.SetItemsProcessed(state.iterations() * kRows * kSpansPerRow);
}
BENCHMARK(BM_TextObjectMergeByLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbel::common
