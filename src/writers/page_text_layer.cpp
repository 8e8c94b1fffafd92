#include "writers/page_text_layer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "analysis/page_layout/text_paint_order.h"
#include "model/page.h"
#include "model/utf8.h"

namespace morvent::conversion {
namespace {

using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// The share of a line's box below its baseline, and the font size per unit of line height:
// the standard fonts' descenders reach about a fifth of the size below the baseline and their
// tallest glyphs about four fifths above it.
constexpr float kDescentShare = 0.2f;
constexpr float kSizePerLineHeight = 1.0f;

// The code points 0x80 to 0x9F of Windows-1252 stand for.
constexpr std::array<char32_t, 27> kWindows1252Specials = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool is_blank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0xA0 || cp == 0x3000; }

bool has_visible_text(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!is_blank(utils::utf8::decode_next(text, &pos))) return true;
  }
  return false;
}

// The line boxes of the page's OCR lines, by the recogniser's line key.
using LineBoxes = std::unordered_map<std::uint64_t, Rect>;

bool is_upright(const TextLine& line, const TextSpan& span) {
  return line.rotation == 0.0f && span.rotation == 0.0f && span.rect.valid();
}

LineBoxes ocr_line_boxes(Page& page) {
  LineBoxes boxes;
  utils::TextPaintOrder::for_each_page_text_object(page, [&](TextObject& text) {
    for (const TextLine& line : text.lines) {
      for (const TextSpan& span : line.spans) {
        if (span.source_line_id == 0 || !is_upright(line, span)) continue;
        Rect& box = boxes[span.source_line_id];
        box.union_rect(span.rect, false);
        box.union_rect(span.line_rect, false);
      }
    }
  });
  return boxes;
}

// A character of a span with its box (invalid when the span has only its text).
struct SpanCharacter {
  char32_t code_point = 0;
  Rect box;
};

std::vector<SpanCharacter> span_characters(const TextSpan& span) {
  std::vector<SpanCharacter> characters;
  if (!span.chars.empty()) {
    for (const nimbel::common::Char& ch : span.chars) characters.push_back({ch.code_point, ch.box});
    return characters;
  }
  std::size_t pos = 0;
  while (pos < span.text.size()) characters.push_back({utils::utf8::decode_next(span.text, &pos), Rect{}});
  return characters;
}

// Characters a text layer can hold: no controls, no non-characters.
bool is_text_character(char32_t cp) {
  return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F) && cp != 0xFFFE && cp != 0xFFFF;
}

// Cuts the span into runs where the standard encoding starts or stops holding its characters;
// blanks go with the run they are in.
void append_span_runs(const TextSpan& span, float baseline, float size, std::vector<TextLayerRun>& runs) {
  TextLayerRun run{{}, 0.0f, 0.0f, baseline, size, true};
  Rect extent;
  const auto close_run = [&] {
    if (has_visible_text(run.text)) {
      const Rect& covered = extent.valid() ? extent : span.rect;
      run.left = covered.left;
      run.right = covered.right;
      runs.push_back(run);
    }
    run.text.clear();
    extent = Rect{};
  };
  for (const SpanCharacter& character : span_characters(span)) {
    const char32_t cp = character.code_point;
    if (!is_text_character(cp)) continue;
    const bool standard = PageTextLayer::in_standard_encoding(cp);
    if (!is_blank(cp) && standard != run.standard_encoding && has_visible_text(run.text)) close_run();
    if (!is_blank(cp)) run.standard_encoding = standard;
    utils::utf8::append(run.text, cp);
    extent.union_rect(character.box, false);
  }
  close_run();
}

}  // namespace

bool PageTextLayer::in_standard_encoding(char32_t cp) {
  if ((cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF)) return true;
  return std::find(kWindows1252Specials.begin(), kWindows1252Specials.end(), cp) != kWindows1252Specials.end();
}

std::vector<TextLayerRun> PageTextLayer::page_runs(Page& page) {
  const LineBoxes ocr_lines = ocr_line_boxes(page);
  std::vector<TextLayerRun> runs;
  utils::TextPaintOrder::for_each_page_text_object(page, [&](TextObject& text) {
    for (const TextLine& line : text.lines) {
      for (const TextSpan& span : line.spans) {
        if (!is_upright(line, span) || !has_visible_text(span.text)) continue;
        const auto ocr_line = ocr_lines.find(span.source_line_id);
        const Rect box = ocr_line != ocr_lines.end() ? ocr_line->second : line.rect.valid() ? line.rect : span.rect;
        const float size = box.height() * kSizePerLineHeight;
        const std::size_t first = runs.size();
        append_span_runs(span, box.bottom - kDescentShare * size, size, runs);
        // A line of one run covers the line's own extent, which the edge alignment fitted to
        // the ink of the page.
        if (line.spans.size() == 1 && runs.size() == first + 1 && line.rect.valid()) {
          runs.back().left = line.rect.left;
          runs.back().right = line.rect.right;
        }
      }
    }
  });
  return runs;
}

}  // namespace morvent::conversion
