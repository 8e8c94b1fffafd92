#include "analysis/layout/text_cell_rows.h"

#include <algorithm>
#include <cmath>

#include "analysis/layout/pdf_layout.h"
#include "analysis/tables/lattice_cell_rects.h"
#include "analysis/tables/stream_tokens.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Glyphs further apart than this share of the font size stand in different words.
constexpr float kWordGapShare = 0.2f;

bool is_blank(uint32_t cp) { return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0xA0 || cp == 0x3000; }

bool is_dash(uint32_t cp) { return cp == '-' || cp == 0x2013 || cp == 0x2014 || cp == 0x2212; }

float centre_y(const Rect& r) { return (r.top + r.bottom) / 2.0f; }

bool inside_any(const Rect& box, const std::vector<Rect>& taken) {
  const float x = (box.left + box.right) / 2.0f;
  const float y = centre_y(box);
  return std::any_of(taken.begin(), taken.end(), [&](const Rect& r) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
  });
}

// The row holds the span when each one's vertical centre lies within the other's extent.
bool joins_row(const Rect& row, const Rect& span) {
  const float row_centre = centre_y(row);
  const float span_centre = centre_y(span);
  return span_centre >= row.top && span_centre <= row.bottom && row_centre >= span.top && row_centre <= span.bottom;
}

// Spans of one row, in the order they joined it.
struct SpanRow {
  Rect rect;
  std::vector<const TextSpan*> spans;
};

std::vector<SpanRow> span_rows(const std::vector<TextSpan>& spans, const std::vector<Rect>& taken) {
  std::vector<const TextSpan*> kept;
  for (const TextSpan& span : spans) {
    if (is_layout_span(span) && !span.chars.empty() && !inside_any(span.rect, taken)) kept.push_back(&span);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const TextSpan* a, const TextSpan* b) { return centre_y(a->rect) < centre_y(b->rect); });
  std::vector<SpanRow> rows;
  for (const TextSpan* span : kept) {
    if (rows.empty() || !joins_row(rows.back().rect, span->rect)) {
      rows.emplace_back();
      rows.back().rect = span->rect;
    } else {
      rows.back().rect.union_rect(span->rect, false);
    }
    rows.back().spans.push_back(span);
  }
  return rows;
}

// The row's characters whose centre lies within the cell's horizontal extent, left to right,
// into `chars`.
void chars_within(const SpanRow& row, const Rect& cell, std::vector<const Char*>& chars) {
  chars.clear();
  for (const TextSpan* span : row.spans) {
    for (const Char& c : span->chars) {
      const float x = (c.box.left + c.box.right) / 2.0f;
      if (c.box.valid() && x >= cell.left && x <= cell.right) chars.push_back(&c);
    }
  }
  // The boxes are valid, so no key is NaN and a list already in order is left as it is.
  const auto by_left = [](const Char* a, const Char* b) { return a->box.left < b->box.left; };
  if (!std::is_sorted(chars.begin(), chars.end(), by_left)) std::stable_sort(chars.begin(), chars.end(), by_left);
}

int word_count(const std::vector<const Char*>& chars, float font_size) {
  int words = 0;
  const Char* previous = nullptr;
  for (const Char* c : chars) {
    if (is_blank(c->code_point)) {
      previous = nullptr;
      continue;
    }
    if (previous == nullptr || c->box.left - previous->box.right > kWordGapShare * font_size) ++words;
    previous = c;
  }
  return words;
}

// A number, a percentage or an amount (currency signs aside), or a dash standing for none.
// `rest` is working storage.
bool reads_as_figure(const std::vector<const Char*>& chars, std::vector<Char>& rest) {
  rest.clear();
  bool dashes_only = true;
  for (const Char* c : chars) {
    if (veltable::detail::is_currency_sign(c->code_point)) continue;
    if (!is_blank(c->code_point)) dashes_only = dashes_only && is_dash(c->code_point);
    rest.push_back(*c);
  }
  if (dashes_only) return !rest.empty();
  return veltable::detail::content_kind(rest) != veltable::detail::kTextToken;
}

// Working storage that serves every cell of every row.
struct CellBuffers {
  std::vector<const Char*> chars;
  std::vector<Char> rest;
};

TextCellRow cell_row(const SpanRow& row, CellBuffers& buffers) {
  TextCellRow result;
  result.box = row.rect;
  for (const TextSpan* span : row.spans) result.font_size = std::max(result.font_size, span->style.font_size);
  std::vector<const Char*>& chars = buffers.chars;
  std::vector<Char>& rest = buffers.rest;
  for (const Rect& box : utils::LatticeCellRects::get_docx_lattice_cell_rects(row.spans)) {
    chars_within(row, box, chars);
    result.cells.push_back({box, word_count(chars, result.font_size), reads_as_figure(chars, rest)});
  }
  return result;
}

}  // namespace

std::vector<std::pair<float, float>> column_runs(const std::vector<std::vector<Rect>>& rows, float left, float right,
                                                 float min_share) {
  // Bins one point wide; a table is never wider than a page of this many points.
  constexpr float kMaxWidth = 14400.0f;
  std::vector<std::pair<float, float>> runs;
  if (rows.empty() || !(right > left) || right - left > kMaxWidth) return runs;
  const std::size_t bins = static_cast<std::size_t>(std::ceil(right - left));
  std::vector<int> cover(bins, 0);
  for (const std::vector<Rect>& row : rows) {
    std::vector<bool> hit(bins, false);
    for (const Rect& cell : row) {
      const float from = std::clamp(cell.left - left, 0.0f, static_cast<float>(bins));
      const float to = std::clamp(cell.right - left, 0.0f, static_cast<float>(bins));
      for (auto b = static_cast<std::size_t>(from); b < static_cast<std::size_t>(std::ceil(to)); ++b) hit[b] = true;
    }
    for (std::size_t b = 0; b < bins; ++b) cover[b] += hit[b] ? 1 : 0;
  }
  const float needed = min_share * static_cast<float>(rows.size());
  for (std::size_t b = 0; b < bins;) {
    if (static_cast<float>(cover[b]) <= needed) {
      ++b;
      continue;
    }
    std::size_t e = b;
    while (e < bins && static_cast<float>(cover[e]) > needed) ++e;
    runs.push_back({left + static_cast<float>(b), left + static_cast<float>(e)});
    b = e;
  }
  return runs;
}

std::vector<TextCellRow> TextCellRows::rows_of(const std::vector<TextSpan>& spans, const std::vector<Rect>& taken) {
  std::vector<TextCellRow> rows;
  CellBuffers buffers;
  for (const SpanRow& row : span_rows(spans, taken)) {
    TextCellRow cells = cell_row(row, buffers);
    if (!cells.cells.empty()) rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace morvent::core
