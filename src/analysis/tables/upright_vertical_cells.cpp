// Word output: OCR reads a narrow merged cell of stacked upright East Asian glyphs as one
// paragraph or line per glyph; such a cell is rebuilt as one centred paragraph, one line per
// glyph, at the glyphs' own pitch.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/tables/cell_text_provenance.h"
#include "analysis/tables/table_parser.h"
#include "font/font_adjuster.h"
#include "model/code_point_classes.h"
#include "model/rotation_tolerance.h"
#include "model/span_text.h"
#include "model/text_object.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;


// One stacked glyph: the line that holds it and the glyph's box and type.
struct UprightVerticalSourceRow {
  // Place in the cell's paragraphs, kept because the rows are sorted later and centred_paragraph
  // must find the source line again.
  std::size_t paragraph = 0;
  std::size_t line = 0;
  Rect box;
  float font_size = 0.0f;
  std::string font_family;
  bool bold = false;
  bool italic = false;
  float centre_y() const { return (box.top + box.bottom) / 2.0f; }
  float centre_x() const { return (box.left + box.right) / 2.0f; }
};

bool is_upright(float rotation) { return std::fabs(rotation) <= nimbel::common::kRotationTolerance; }

bool is_whitespace(uint32_t cp) {
  return cp == 0 || cp == 9 || cp == 10 || cp == 13 || cp == 0xA0 || std::iswspace(static_cast<wint_t>(cp)) != 0;
}

// Tabs, overlays or source provenance on a single span are enough to keep the whole cell from
// being rebuilt.
bool is_unmarked_ocr_span(const TextSpan& span) {
  return !has_source_provenance(span) && !span.has_leading_tab() && span.overlays.empty() &&
         is_upright(span.rotation) && !span.chars.empty();
}

// The line's single East Asian glyph, with the span that holds it.
std::optional<UprightVerticalSourceRow> source_row(const TextLine& line) {
  // Paragraph and line stay 0 in the result; source_rows sets them.
  if (!line.rect.valid() || line.spans.empty() || !is_upright(line.rotation)) return std::nullopt;
  const Char* glyph = nullptr;
  const TextSpan* holder = nullptr;
  for (const TextSpan& span : line.spans) {
    if (!is_unmarked_ocr_span(span)) return std::nullopt;
    for (const Char& c : span.chars) {
      if (is_whitespace(c.code_point)) continue;
      // A second visible glyph rejects the line just as a glyph of another script does, so a line
      // with two ideographs is ordinary horizontal text.
      if (glyph != nullptr || !c.box.valid() || !::utils::is_east_asian_script(::utils::classify_codepoint(c.code_point))) {
        return std::nullopt;
      }
      glyph = &c;
      holder = &span;
    }
  }
  // A line of whitespace alone ends here, and the null test shields the read of holder, which is
  // set together with glyph.
  if (glyph == nullptr || !(holder->style.font_size > 0.0f)) return std::nullopt;
  return UprightVerticalSourceRow{0, 0, glyph->box, holder->style.font_size, holder->style.font_family,
                                  holder->style.bold, holder->style.italic};
}

std::optional<std::vector<UprightVerticalSourceRow>> source_rows(const std::vector<TextObject>& paragraphs) {
  std::vector<UprightVerticalSourceRow> rows;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const TextObject& paragraph = paragraphs[p];
    // One unfit paragraph rejects the cell as a whole: the rebuilt paragraph has no images and
    // takes only the glyph lines, so anything else would be lost.
    if (!paragraph.images.empty() || !is_upright(paragraph.rotation) || paragraph.lines.empty()) return std::nullopt;
    for (std::size_t l = 0; l < paragraph.lines.size(); ++l) {
      std::optional<UprightVerticalSourceRow> row = source_row(paragraph.lines[l]);
      if (!row) return std::nullopt;
      row->paragraph = p;
      row->line = l;
      rows.push_back(std::move(*row));
    }
  }
  return rows;
}

bool same_type(const UprightVerticalSourceRow& row, const UprightVerticalSourceRow& first) {
  constexpr float kSizeShare = 0.1f;
  constexpr float kSizeMin = 0.5f;
  // A first glyph of 12 points allows a difference of 1.2, one of 4 points the minimum of 0.5. An
  // unknown family matches any other.
  return row.bold == first.bold && row.italic == first.italic &&
         std::fabs(row.font_size - first.font_size) <= std::max(kSizeShare * first.font_size, kSizeMin) &&
         (row.font_family.empty() || first.font_family.empty() || row.font_family == first.font_family);
}

// 0 for no values; the middle value, or the mean of the two middle ones.
float median_value(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0f;
}

// The glyphs form one evenly spaced column centred in the cell; gives the median step.
std::optional<float> column_step(const std::vector<UprightVerticalSourceRow>& rows, const Rect& cell) {
  // Expects the rows sorted from top to bottom. A single row would have no step, get a median of 0
  // and fail the height test below.
  std::vector<float> xs, widths, heights, steps;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!same_type(rows[i], rows.front())) return std::nullopt;
    xs.push_back(rows[i].centre_x());
    widths.push_back(rows[i].box.width());
    heights.push_back(rows[i].box.height());
    if (i == 0) continue;
    steps.push_back(rows[i].centre_y() - rows[i - 1].centre_y());
    // Glyphs at the same height stand side by side and are no column.
    if (!(steps.back() > 0.0f)) return std::nullopt;
  }
  const float x = median_value(xs);
  const float width = median_value(widths);
  const float height = median_value(heights);
  const float step = median_value(steps);
  // A typical glyph taller than the step would mean that neighbours overlap.
  if (!(width > 0.0f) || !(height > 0.0f) || height > step) return std::nullopt;
  // Glyphs 10 points wide may stray 2.5 points sideways; a step of 14 would allow 1.68 and gets
  // the minimum of 2.
  const float x_tolerance = std::max(0.25f * width, 1.5f);
  const float step_tolerance = std::max(0.12f * step, 2.0f);
  if (std::any_of(xs.begin(), xs.end(), [&](float v) { return std::fabs(v - x) > x_tolerance; }) ||
      std::any_of(steps.begin(), steps.end(), [&](float v) { return std::fabs(v - step) > step_tolerance; }) ||
      std::fabs(x - (cell.left + cell.right) / 2.0f) > std::max(0.2f * cell.width(), 2.0f)) {
    return std::nullopt;
  }
  constexpr float kEdgeSlack = 1.5f;
  const float above = rows.front().box.top - cell.top;
  const float below = cell.bottom - rows.back().box.bottom;
  // The stack may stick out of the cell by 1.5 points at either end, and the free space above and
  // below may differ by one and a half steps, 21 points for a step of 14. Text that hangs at the
  // top of a tall cell therefore stays as it was.
  if (above < -kEdgeSlack || below < -kEdgeSlack || std::fabs(above - below) > std::max(1.5f * step, 3.0f)) {
    return std::nullopt;
  }
  return step;
}

// The row's source line without its whitespace, upright and horizontal.
TextLine upright_line(const TextLine& source) {
  TextLine line;
  for (const TextSpan& from : source.spans) {
    // Works on a copy, so the source paragraphs are intact until the caller replaces them.
    TextSpan span = from;
    std::erase_if(span.chars, [](const Char& c) { return is_whitespace(c.code_point); });
    if (span.chars.empty()) continue;
    span.rotation = 0.0f;
    span.orientation = nimbel::common::Orientation::kHorizontal;
    span.is_split_piece = false;
    span.tab_count = 0;
    span.clear_leading_tab();
    span.style.char_spacing = 0.0f;
    span.style.has_char_spacing = false;
    // The spacing and the characters have changed, so metrics resolved for the old span no longer
    // apply.
    font::FontAdjuster::invalidate_resolved_font_plan_metrics(span);
    // Text, box and count are all derived again from the characters left after the whitespace is
    // gone; doing this before the erase would bring the spaces back.
    utils::set_span_text(span);
    span.rect = utils::get_max_rect(span.chars, &Char::box);
    span.char_count = static_cast<int32_t>(span.chars.size());
    line.spans.push_back(std::move(span));
  }
  line.rect = utils::get_max_rect(line.spans, &TextSpan::rect);
  line.cleanup(false);
  // Set after cleanup, so these two values hold whatever it works out.
  line.rotation = 0.0f;
  line.horizontal = true;
  return line;
}

TextObject centred_paragraph(const std::vector<TextObject>& paragraphs, const std::vector<UprightVerticalSourceRow>& rows,
                             float step, const Rect& cell) {
  // The topmost glyph's paragraph lends the properties not reset below; those of the other
  // paragraphs are dropped.
  TextObject paragraph = paragraphs[rows.front().paragraph];
  paragraph.lines.clear();
  paragraph.images.clear();
  paragraph.rect = Rect{};
  paragraph.horizontal_alignment = nimbel::common::AlignmentType::kCenter;
  paragraph.left_indent = paragraph.right_indent = paragraph.first_line_indent = paragraph.hanging_indent = 0.0f;
  paragraph.spacing_extra = 0.0f;
  paragraph.rotation = 0.0f;
  paragraph.line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  // The exact line spacing reproduces the glyph pitch but never falls below the font size, which
  // would make the lines overlap.
  paragraph.line_spacing = std::max(rows.front().font_size, step);
  // Centres the stack by hand. Five glyphs at a spacing of 14 take 70 points, so a cell 100 high
  // gets 15 above them; a stack taller than the cell gets 0.
  paragraph.space_before =
      std::max(0.0f, (cell.height() - paragraph.line_spacing * static_cast<float>(rows.size())) / 2.0f);
  for (const UprightVerticalSourceRow& row : rows) {
    TextLine line = upright_line(paragraphs[row.paragraph].lines[row.line]);
    paragraph.rect.union_rect(line.rect, false);
    paragraph.lines.push_back(std::move(line));
  }
  paragraph.recompute_source_paint_order();
  return paragraph;
}

}  // namespace

bool TableParser::reconstruct_docx_upright_vertical_cell_text(const nimbel::common::CellPosition& position,
                                                              const Rect& cell, std::vector<TextObject>* paragraphs) {
  constexpr std::size_t kMinRows = 4;
  // Only a cell merged over two or more rows and at least twice as high as wide qualifies: 20
  // points of width need 40 of height. On each false return the paragraphs are left untouched.
  if (paragraphs == nullptr || paragraphs->empty() || !cell.valid() || position.end_row <= position.start_row ||
      2.0f * cell.width() > cell.height()) {
    return false;
  }
  std::optional<std::vector<UprightVerticalSourceRow>> rows = source_rows(*paragraphs);
  // Fewer than four glyphs are too little evidence of a column.
  if (!rows || rows->size() < kMinRows) return false;
  // Recognition may list the glyphs in any order, while column_step demands rising centres and
  // centred_paragraph writes the lines in this order.
  std::stable_sort(rows->begin(), rows->end(),
                   [](const auto& a, const auto& b) { return a.centre_y() < b.centre_y(); });
  const std::optional<float> step = column_step(*rows, cell);
  if (!step) return false;
  // Built completely before the assignment, because it reads its lines from the paragraphs that
  // the assignment destroys.
  TextObject paragraph = centred_paragraph(*paragraphs, *rows, *step, cell);
  paragraphs->assign(1, std::move(paragraph));
  return true;
}

}  // namespace morvent::core
