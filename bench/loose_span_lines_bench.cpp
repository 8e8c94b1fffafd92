// Lines of loose OCR spans that carry no detection identity (no source line, no source font), so
// every one of them goes through the source-flow line builder: rows of twelve five-letter words
// on a 14 pt pitch, handed over shuffled.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis/object_union/loose_span_lines.h"

namespace morvent::core::loose_span_lines {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A word is 5 x 6 = 30 wide on a pitch of 40, which leaves gaps of 10 between words; glyphs 10
// high on a pitch of 14 leave 4 between rows.
constexpr int kWordsPerRow = 12;
constexpr int kGlyphsPerWord = 5;
constexpr float kGlyphWidth = 6.0f;
constexpr float kGlyphHeight = 10.0f;
constexpr float kWordPitch = 40.0f;
constexpr float kRowPitch = 14.0f;

// Row 1, column 2 gives the box 80, 14, 110, 24, with letters from 'd' on (1 + 2 + 0 = 3).
TextSpan ocr_word(int row, int column) {
  TextSpan span;
  span.is_ocr = true;
  span.style.font_size = kGlyphHeight;
  const float top = static_cast<float>(row) * kRowPitch;
  const float start = static_cast<float>(column) * kWordPitch;
  for (int g = 0; g < kGlyphsPerWord; ++g) {
    Char c;
    c.code_point = static_cast<uint32_t>('a' + (row + column + g) % 26);
    const float left = start + static_cast<float>(g) * kGlyphWidth;
    c.box = {left, top, left + kGlyphWidth, top + kGlyphHeight};
    span.chars.push_back(c);
  }
  // Covers exactly the glyph boxes built above; keep the two in step when a size changes.
  span.rect = {start, top, start + kGlyphsPerWord * kGlyphWidth, top + kGlyphHeight};
  span.char_count = kGlyphsPerWord;
  return span;
}

std::vector<TextSpan> loose_ocr_words(int words) {
  std::vector<TextSpan> spans;
  // Rows fill from the left: 750 words give 62 full rows and a last one of 6.
  for (int i = 0; i < words; ++i) spans.push_back(ocr_word(i / kWordsPerRow, i % kWordsPerRow));
  // A fixed seed gives the same order on each run, so timings stay comparable.
  std::mt19937 random(7);
  std::shuffle(spans.begin(), spans.end(), random);
  return spans;
}

void BM_LooseOcrSpanLines(benchmark::State& state) {
  const std::vector<TextSpan> input = loose_ocr_words(static_cast<int>(state.range(0)));
  const std::vector<nimbel::common::PathObject> no_segments;
  std::size_t lines = 0;
  for (auto _ : state) {
    // Each iteration starts from its own copy in the shuffled order, whatever the builder does to
    // its argument; the copy is part of the measured time.
    std::vector<TextSpan> spans = input;
    const std::vector<nimbel::common::TextLine> built = build_unmatched_text_lines(spans, no_segments, nullptr);
    lines = built.size();
    benchmark::DoNotOptimize(built.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_LooseOcrSpanLines)->Arg(750)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvent::core::loose_span_lines
