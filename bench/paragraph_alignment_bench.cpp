// Alignment and indents of the paragraphs of a dense page: 40 paragraphs of 12 lines, each
// line 10 words of 6 glyphs, ragged right with an indented first line.
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis/alignment/alignment_entry_points.h"
#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils::paragraph_alignment {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr int kParagraphs = 40;
constexpr int kLines = 12;
constexpr int kWords = 10;
constexpr int kGlyphs = 6;
constexpr float kGlyphWidth = 5.0f;
constexpr float kWordGap = 3.0f;
constexpr float kLineHeight = 10.0f;
constexpr float kLinePitch = 14.0f;
constexpr float kLeft = 72.0f;
constexpr float kIndent = 18.0f;
// A full line without the indent is 10 * 30 + 9 * 3 = 327 pt wide and ends at 399, just inside the
// right edge of 400; a line one word short ends at 366.
constexpr nimbel::common::Rect kColumn{kLeft, 0, 400, 10000};

// `left` moves on with each glyph and ends as the right edge of the word, so the start has to be
// read back from the first glyph's box.
TextSpan word(float left, float top) {
  TextSpan span;
  for (int g = 0; g < kGlyphs; ++g) {
    nimbel::common::Char c;
    c.code_point = 'a' + static_cast<uint32_t>(g);
    c.box = {left, top, left + kGlyphWidth, top + kLineHeight};
    c.origin = {left, top + kLineHeight};
    span.chars.push_back(c);
    left += kGlyphWidth;
  }
  span.rect = {span.chars.front().box.left, top, left, top + kLineHeight};
  return span;
}

TextObject paragraph(float top) {
  TextObject text;
  for (int l = 0; l < kLines; ++l) {
    TextLine line;
    float x = kLeft + (l == 0 ? kIndent : 0.0f);
    // Ragged right: every third line one word short.
    const int words = l % 3 == 2 ? kWords - 1 : kWords;
    for (int w = 0; w < words; ++w) {
      line.spans.push_back(word(x, top));
      x = line.spans.back().rect.right + kWordGap;
    }
    line.rect = {line.spans.front().rect.left, top, line.spans.back().rect.right, top + kLineHeight};
    text.rect.union_rect(line.rect, false);
    text.lines.push_back(std::move(line));
    top += kLinePitch;
  }
  return text;
}

void BM_AlignmentAndIndentsOfAPage(benchmark::State& state) {
  std::vector<TextObject> page;
  // Paragraph tops are 12 * 14 * 1.5 = 252 pt apart and a paragraph is 11 * 14 + 10 = 164 pt high,
  // which leaves 88 pt between them. The last one ends at 39 * 252 + 164 = 9992, within the
  // column's bottom of 10000; one more would pass it.
  for (int p = 0; p < kParagraphs; ++p) page.push_back(paragraph(static_cast<float>(p) * kLines * kLinePitch * 1.5f));
  const AlignSettings settings;
  for (auto _ : state) {
    for (const TextObject& text : page) {
      const AlignmentResult r = parse_alignment_optimized(kColumn, text, settings, false);
      // The indents depend on the alignment found just before, so these two calls cannot be
      // swapped.
      benchmark::DoNotOptimize(VelAlignUtils::compute_indents(text, r.alignment, settings));
      benchmark::DoNotOptimize(compute_vertical_alignment(kColumn, &text));
    }
  }
  state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_AlignmentAndIndentsOfAPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvent::utils::paragraph_alignment
