// Paragraph layout of a dense page: 3,000 spans in 120 lines, as 12 paragraphs of 10 lines of
// 25 four-letter words each (a space glyph ends every word but the last of a line; every
// fifth line ends short, as a paragraph's last line would), laid out in one 600 pt column.
// Also the table-of-contents entry scan of a 1 MB line.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "analysis/paragraphs/catalogue_pattern.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core::paragraph_layout {
namespace {

using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr int kParagraphs = 12;
constexpr int kLinesPerParagraph = 10;
constexpr int kSpansPerLine = 25;
constexpr int kLettersPerWord = 4;
constexpr float kGlyphWidth = 5.0f;
constexpr float kFontSize = 10.0f;
constexpr float kLinePitch = 12.0f;
constexpr float kParagraphGap = 8.0f;
constexpr int kShortLineEvery = 5;
// Each paragraph advances the top by 10 * 12 + 8 = 128 pt, so the twelfth starts at 36 + 11 * 128
// = 1444 and its last line ends at 1562, above the column's bottom of 1600.
const Rect kColumn{36, 36, 636, 1600};

// Three views of the word have to agree: the glyphs, `char_count`, which includes the space, and
// `text`, a literal that matches the glyphs only while kLettersPerWord is 4. `char_value` holds
// the glyph's right edge.
TextSpan word(float left, float top, bool trailing_space) {
  TextSpan span;
  span.style.font_size = kFontSize;
  const int glyphs = kLettersPerWord + (trailing_space ? 1 : 0);
  for (int g = 0; g < glyphs; ++g) {
    Char c;
    c.code_point = g < kLettersPerWord ? static_cast<uint32_t>('a' + g) : ' ';
    c.box = {left, top, left + kGlyphWidth, top + kFontSize};
    c.origin = {left, top + kFontSize};
    c.char_value = left + kGlyphWidth;
    span.chars.push_back(c);
    left += kGlyphWidth;
  }
  span.rect = {span.chars.front().box.left, top, left, top + kFontSize};
  span.char_count = glyphs;
  span.text = trailing_space ? "abcd " : "abcd";
  return span;
}

std::vector<TextObject> page_paragraphs() {
  std::vector<TextObject> paragraphs;
  float top = kColumn.top;
  for (int p = 0; p < kParagraphs; ++p) {
    TextObject text;
    for (int l = 0; l < kLinesPerParagraph; ++l) {
      TextLine line;
      const int spans = (l + 1) % kShortLineEvery == 0 ? kSpansPerLine / 2 : kSpansPerLine;
      float left = kColumn.left;
      for (int s = 0; s < spans; ++s) {
        // The space glyph is part of the word's rect, so the next word starts exactly at its right
        // edge with no gap to add.
        line.spans.push_back(word(left, top, s + 1 < spans));
        left = line.spans.back().rect.right;
        line.rect.union_rect(line.spans.back().rect, false);
      }
      text.rect.union_rect(line.rect, false);
      text.lines.push_back(std::move(line));
      top += kLinePitch;
    }
    paragraphs.push_back(std::move(text));
    top += kParagraphGap;
  }
  return paragraphs;
}

void BM_ParagraphLayoutDensePage(benchmark::State& state) {
  const auto type = static_cast<ConvertType>(state.range(0));
  const std::vector<TextObject> page = page_paragraphs();
  std::vector<TextObject> paragraphs;
  for (auto _ : state) {
    // Layout receives the paragraphs through a mutable pointer, so every iteration gets an unused
    // copy, made while the clock is stopped.
    state.PauseTiming();
    paragraphs = page;  // the last round's paragraphs are freed here, untimed
    state.ResumeTiming();
    float bottom = kColumn.top;
    // Paragraphs are laid out from the top down, since each call is given the bottom of the one
    // before; the first gets the top of the column.
    for (TextObject& text : paragraphs) {
      TextParser::process_layout(kColumn, bottom, type, &text, false);
      bottom = text.rect.bottom;
    }
    benchmark::DoNotOptimize(paragraphs.data());
  }
  state.SetItemsProcessed(state.iterations() * kParagraphs * kLinesPerParagraph * kSpansPerLine);
}
BENCHMARK(BM_ParagraphLayoutDensePage)
    ->Arg(static_cast<int>(ConvertType::kDocx))
    ->Arg(static_cast<int>(ConvertType::kHtml))
    ->Unit(benchmark::kMillisecond);

void BM_CatalogueEntryScanMegabyteLine(benchmark::State& state) {
  std::wstring line(1'000'000, L'.');
  // The line becomes "Title", 999,993 dots, a space and "7". The replacement is as long as what it
  // replaces, so the size stays 1,000,000, and the title and the number sit at opposite ends.
  line.replace(0, 5, L"Title");
  line.back() = L'7';
  line[line.size() - 2] = L' ';
  for (auto _ : state) benchmark::DoNotOptimize(match_catalogue_entry(line));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));  // chars
}
BENCHMARK(BM_CatalogueEntryScanMegabyteLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvent::core::paragraph_layout
