// Cell text, images and background colours of a recognised table.
#include "analysis/tables/table_cell_fill.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "analysis/lines/object_lines.h"
#include "analysis/object_union/line_decoration.h"
#include "analysis/spans/near_white_text.h"
#include "analysis/spans/table_images.h"
#include "analysis/tables/numeric_tail.h"
#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_parser.h"
#include "model/line_geometry.h"
#include "model/span_text.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Color;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Two spans of a line this many font sizes apart are separate cell entries.
constexpr float kWideGapFontSizes = 1.2f;
// Near-white test of scanned cell backgrounds.
constexpr unsigned char kNearWhiteTolerance = 15;
constexpr float kNearWhiteLuminance = 0.9f;
constexpr Color kOpaqueWhite{255, 255, 255, 255};
constexpr Color kNoFill{255, 255, 255, 0};

// Index of the first cell holding the point, edges included; -1 for none.
int cell_at(const TableObject& table, Point p) {
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    if (point_in_grown(table.table_cells[i].second, p, 0.0f)) return static_cast<int>(i);
  }
  return -1;
}

// Where a glyph is located: its centre, a space at its left edge.
Point glyph_point(const Char& c) {
  const Point centre = box_centre(c.box);
  return c.code_point == ' ' ? Point{c.box.left, centre.y} : centre;
}

// Marks glyphs without a box; they stay with the run before them.
constexpr int kUnlocated = -2;
// Two touching glyphs closer than this share of the font size belong to one word.
constexpr float kWordGapFontSizes = 0.2f;

bool continues_word(const Char& previous, const Char& c, float font_size) {
  if (previous.code_point == ' ' || c.code_point == ' ' || !previous.box.valid() || !c.box.valid()) return false;
  // Either order: right-to-left text runs leftwards.
  const float gap = std::max(c.box.left - previous.box.right, previous.box.left - c.box.right);
  return gap < kWordGapFontSizes * std::max(font_size, 1.0f);
}

// The cell most glyphs of the word lie in (the earliest of equal counts); a cell wins over none.
int word_cell(const std::vector<int>& cells, std::size_t first, std::size_t last) {
  std::vector<std::pair<int, long>> counts;  // cell and glyphs, in order of first appearance
  for (std::size_t i = first; i < last; ++i) {
    auto entry = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == cells[i]; });
    if (entry == counts.end()) {
      counts.emplace_back(cells[i], 1);
    } else {
      ++entry->second;
    }
  }
  const auto better = [](const std::pair<int, long>& a, const std::pair<int, long>& b) {
    if ((a.first >= 0) != (b.first >= 0)) return a.first >= 0;
    return a.second > b.second;
  };
  return std::min_element(counts.begin(), counts.end(), better)->first;
}

// A word whose glyphs straddle a cell edge moves whole into one cell: a grid line that crosses
// a word (a merged cell seen as two) must not tear it apart.
void keep_words_whole(const TextSpan& span, std::vector<int>& cells) {
  std::size_t first = 0;
  for (std::size_t i = 1; i <= cells.size(); ++i) {
    if (i < cells.size() && continues_word(span.chars[i - 1], span.chars[i], span.style.font_size)) continue;
    if (i - first > 1) {
      const int cell = word_cell(cells, first, i);
      std::fill(cells.begin() + static_cast<long>(first), cells.begin() + static_cast<long>(i), cell);
    }
    first = i;
  }
}

// The span's pieces per run of glyphs in one cell; empty when it stays whole.
std::vector<TextSpan> cell_pieces(const TableObject& table, const TextSpan& span) {
  std::vector<int> cells;
  int current = kUnlocated;
  for (const Char& c : span.chars) {
    if (c.box.valid()) current = cell_at(table, glyph_point(c));
    cells.push_back(current);
  }
  keep_words_whole(span, cells);
  const auto located = [](int cell) { return cell != kUnlocated; };
  const auto first_located = std::find_if(cells.begin(), cells.end(), located);
  const bool several = first_located != cells.end() && std::any_of(first_located, cells.end(), [&](int cell) {
                         return located(cell) && cell != *first_located;
                       });
  if (!several) return {};
  std::vector<TextSpan> pieces;
  for (std::size_t start = 0; start < cells.size();) {
    std::size_t end = start;
    while (end < cells.size() && (cells[end] == cells[start] || cells[end] == kUnlocated)) ++end;
    TextSpan piece = span;
    piece.text.clear();
    piece.chars.assign(span.chars.begin() + static_cast<long>(start), span.chars.begin() + static_cast<long>(end));
    piece.cleanup(true);
    pieces.push_back(std::move(piece));
    start = end;
  }
  return pieces.size() > 1 ? pieces : std::vector<TextSpan>{};
}

bool has_wide_gap(const std::vector<TextLine>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const TextLine& line) {
    for (std::size_t i = 1; i < line.spans.size(); ++i) {
      const TextSpan& next = line.spans[i];
      if (next.rect.left - line.spans[i - 1].rect.right >= kWideGapFontSizes * next.style.font_size) return true;
    }
    return false;
  });
}

TextObject paragraph_of(std::vector<TextLine> lines) {
  TextObject paragraph;
  for (const TextLine& line : lines) paragraph.rect.union_rect(line.rect, false);
  paragraph.lines = std::move(lines);
  paragraph.recompute_source_paint_order();
  return paragraph;
}

void clean_line(TextLine& line) {
  for (TextSpan& span : line.spans) span.cleanup(true);
  line.cleanup(false);
  for (TextSpan& span : line.spans) utils::set_span_text(span);
}

bool inside(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Lines grouped into the paragraph areas of the cell; a line no area holds stays a paragraph
// of its own so that its text is kept.
std::vector<TextObject> area_paragraphs(std::vector<TextLine>& lines) {
  const std::vector<Rect> areas = PDFLayout::decompose_text_object_area(lines, true);
  std::vector<bool> taken(lines.size(), false);
  std::vector<TextObject> paragraphs;
  for (const Rect& area_box : areas) {
    std::vector<TextLine> members;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (taken[i] || !inside(area_box, lines[i].rect)) continue;
      taken[i] = true;
      clean_line(lines[i]);
      if (!lines[i].spans.empty()) members.push_back(std::move(lines[i]));
    }
    if (!members.empty()) paragraphs.push_back(paragraph_of(std::move(members)));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!taken[i] && !lines[i].spans.empty()) paragraphs.push_back(paragraph_of({std::move(lines[i])}));
  }
  return paragraphs;
}

std::vector<TextObject> cell_paragraphs(std::vector<TextLine> lines) {
  if (!has_wide_gap(lines) && !lines.empty()) return area_paragraphs(lines);
  std::vector<TextObject> paragraphs;
  for (TextLine& line : lines) paragraphs.push_back(paragraph_of({std::move(line)}));
  return paragraphs;
}

Rect in_pixels(const Rect& box, float points_per_pixel) {
  const float f = points_per_pixel > 0.0f ? 1.0f / points_per_pixel : 1.0f;
  return {box.left * f, box.top * f, box.right * f, box.bottom * f};
}

Color cell_background(const Rect& cell, const CellColourSource& colours) {
  if (colours.transparent) return kNoFill;
  const Rect box = colours.scanned ? in_pixels(cell, colours.points_per_pixel) : cell;
  const cv::Mat crop = utils::VelCVUtils::image_crop_view(colours.raster, box);
  if (crop.empty()) return kOpaqueWhite;  // nothing to sample: the cell counts as white
  if (!colours.scanned) return utils::VelCVUtils::get_main_color(crop);
  Color colour = utils::VelCVUtils::sample_scan_cell_background(crop);
  if (utils::NearWhiteText::is_near_white(colour, kNearWhiteTolerance, kNearWhiteLuminance) ||
      TableParser::scan_cell_background_is_paper(colour)) {
    colour.a = 0;
  }
  return colour;
}

// The cell with the largest overlap with the box (the first of equal ones) and that overlap.
std::pair<int, float> best_cell(const TableObject& table, const Rect& box) {
  std::pair<int, float> best{-1, 0.0f};
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const Rect& cell = table.table_cells[i].second;
    if (!cell.intersect(box, 0.0f)) continue;
    const float overlap = box_area(cell.get_intersect_rect(box));
    if (best.first < 0 || overlap > best.second) best = {static_cast<int>(i), overlap};
  }
  return best;
}

void add_to_cell(std::vector<TextObject>& paragraphs, TextSpan span) {
  TextLine line;
  line.rotation = 0.0f;
  line.horizontal = true;
  line.rect = span.rect;
  line.spans.push_back(std::move(span));
  TextObject single = paragraph_of({std::move(line)});
  for (TextObject& paragraph : paragraphs) {
    if (utils::LineGeometry::is_same_line(paragraph.rect, single.rect, true)) {
      paragraph.merge(&single, false);
      return;
    }
  }
  paragraphs.push_back(std::move(single));
}

}  // namespace

void split_spans_at_cells(const TableObject& table, std::vector<TextSpan>& spans) {
  if (table.table_cells.empty()) return;
  std::vector<TextSpan> result;
  result.reserve(spans.size());
  for (TextSpan& span : spans) {
    std::vector<TextSpan> pieces = span.chars.empty() ? std::vector<TextSpan>{} : cell_pieces(table, span);
    if (pieces.empty()) {
      result.push_back(std::move(span));
    } else {
      std::move(pieces.begin(), pieces.end(), std::back_inserter(result));
    }
  }
  spans = std::move(result);
}

void fill_cells(TableObject& table, std::vector<TextSpan>& spans, nimbel::common::Page& page,
                const CellColourSource& colours, const utils::PathConsumedSink& on_path_consumed) {
  utils::TableCellSpans cell_spans(spans);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const Rect cell = table.table_cells[i].second;
    std::vector<TextLine> lines = cell_spans.take_cell_lines(cell);
    match_page_decorations(lines, page, on_path_consumed, &cell);
    apply_page_shapes(lines, page);
    std::vector<TextObject> paragraphs = cell_paragraphs(std::move(lines));
    merge_split_numeric_tail_fragments(&paragraphs);
    if (table.cell_colors.size() <= i) table.cell_colors.push_back(cell_background(cell, colours));
    table.cell_texts.push_back(std::move(paragraphs));
  }
  cell_spans.drop_taken();
}

void move_page_images_to_table(TableObject& table, nimbel::common::Page& page) {
  utils::move_image_to_table(page.images, table.images, table.rect);
  std::stable_sort(table.images.begin(), table.images.end(),
                   [](const nimbel::common::ImageObject& a, const nimbel::common::ImageObject& b) {
                     return box_area(a.rect) < box_area(b.rect);
                   });
}

void place_leftover_spans(TableObject& table, std::vector<TextSpan>& spans, std::vector<TextSpan>& page_spans) {
  for (TextSpan& span : spans) {
    const Rect& box = span.rect;
    if (box.valid() && box_area(box) > 0.0f && point_in_grown(table.rect, box_centre(box), 0.0f) &&
        table.cell_texts.size() == table.table_cells.size()) {
      const auto [cell, overlap] = best_cell(table, box);
      if (cell >= 0 && overlap >= 0.5f * box_area(box)) {
        add_to_cell(table.cell_texts[static_cast<std::size_t>(cell)], std::move(span));
        continue;
      }
    }
    page_spans.push_back(std::move(span));
  }
  spans.clear();
}

}  // namespace morvent::core
