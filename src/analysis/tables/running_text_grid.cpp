#include "analysis/tables/running_text_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "analysis/tables/source_glyphs.h"
#include "model/span_measures.h"
#include "pdf/paths/line_segment_lists.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

// A word space is at least this share of the font size.
constexpr float kSpaceShare = 0.25f;
// A rule this close (points) to a side of the table is that side.
constexpr float kSideSlack = 2.0f;

struct Glyph {
  Rect box;
  std::uint32_t code_point = 0;
  float space = 0.0f;  // least word space in its span
  int cell = -1;
  int row = -1;
};

// Letters and digits of any script; punctuation, symbols and spaces end a word.
bool is_word_character(std::uint32_t cp) {
  if (cp < 0x80) return std::isalnum(static_cast<int>(cp)) != 0;
  if (cp < 0xC0 || cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (cp >= 0x3000 && cp <= 0x303F) return false;  // ideographic space and punctuation
  return !is_space_code_point(cp);
}

int cell_at(const TableObject& table, nimbel::common::Point p) {
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    if (point_in_grown(table.table_cells[i].second, p, 0.0f)) return static_cast<int>(i);
  }
  return -1;
}

int row_at(const TableObject& table, float y) {
  float bottom = table.rect.top;
  for (std::size_t r = 0; r < table.height_of_rows.size(); ++r) {
    bottom += static_cast<float>(table.height_of_rows[r]);
    if (y < bottom) return static_cast<int>(r);
  }
  return static_cast<int>(table.height_of_rows.size()) - 1;
}

std::vector<Glyph> glyphs_in_cells(const TableObject& table, const std::vector<TextSpan>& spans) {
  std::vector<Glyph> glyphs;
  for (const TextSpan& span : spans) {
    const float space = kSpaceShare * utils::effective_span_font_size(span);
    for (const nimbel::common::Char& c : span.chars) {
      if (!c.box.valid() || is_space_code_point(c.code_point)) continue;
      const nimbel::common::Point centre = box_centre(c.box);
      const int cell = cell_at(table, centre);
      if (cell >= 0) glyphs.push_back({c.box, c.code_point, space, cell, row_at(table, centre.y)});
    }
  }
  return glyphs;
}

bool share_a_line(const Rect& a, const Rect& b) {
  const float overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return overlap > 0.5f * std::min(a.height(), b.height());
}

// The glyphs of each grid row, left to right by centre.
std::vector<std::vector<Glyph>> rows_of(std::vector<Glyph> glyphs, std::size_t row_count) {
  std::vector<std::vector<Glyph>> rows(row_count);
  for (Glyph& glyph : glyphs) rows[static_cast<std::size_t>(glyph.row)].push_back(glyph);
  for (auto& row : rows) {
    std::sort(row.begin(), row.end(),
              [](const Glyph& a, const Glyph& b) { return box_centre(a.box).x < box_centre(b.box).x; });
  }
  return rows;
}

// The glyph of the same line that follows row[i] to its right, or null.
const Glyph* next_on_line(const std::vector<Glyph>& row, std::size_t i) {
  for (std::size_t j = i + 1; j < row.size(); ++j) {
    if (share_a_line(row[i].box, row[j].box)) return &row[j];
  }
  return nullptr;
}

bool splits_word(const Glyph& a, const Glyph& b) {
  return is_word_character(a.code_point) && is_word_character(b.code_point) &&
         b.box.left - a.box.right < std::min(a.space, b.space);
}

// Grid rows crossed by a column line, and those of them where it splits a word.
struct RowCounts {
  int crossed = 0;
  int split = 0;
};

RowCounts count_rows(const TableObject& table, const std::vector<TextSpan>& spans) {
  RowCounts counts;
  if (table.height_of_rows.empty()) return counts;
  for (const auto& row : rows_of(glyphs_in_cells(table, spans), table.height_of_rows.size())) {
    bool crossed = false;
    bool split = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Glyph* next = next_on_line(row, i);
      if (next == nullptr || next->cell == row[i].cell) continue;
      crossed = true;
      split = split || splits_word(row[i], *next);
    }
    counts.crossed += crossed ? 1 : 0;
    counts.split += split ? 1 : 0;
  }
  return counts;
}

bool has_inner_vertical_rule(const Rect& rect, const std::vector<nimbel::common::PathObject>& lines) {
  const auto verticals = base::LineSegmentLists::get_vertical_line_segments(lines, true);
  return std::any_of(verticals.begin(), verticals.end(), [&](const nimbel::common::PathObject& rule) {
    const float x = box_centre(rule.bbox).x;
    const float overlap = std::min(rect.bottom, rule.bbox.bottom) - std::max(rect.top, rule.bbox.top);
    return x > rect.left + kSideSlack && x < rect.right - kSideSlack && overlap > kSideSlack;
  });
}

}  // namespace

bool RunningTextGrid::is_prose_grid(const TableObject& table, const std::vector<TextSpan>& spans,
                                    const std::vector<nimbel::common::PathObject>& lines) {
  const RowCounts rows = count_rows(table, spans);
  return rows.split > 0 && 2 * rows.split > rows.crossed && !has_inner_vertical_rule(table.rect, lines);
}

}  // namespace morvent::core
