#include "analysis/tables/table_filling.h"

#include <algorithm>
#include <cmath>

#include "analysis/lines/object_lines.h"
#include "analysis/spans/inline_image_spans.h"
#include "analysis/spans/rule_decorations.h"
#include "analysis/spans/shape_text_style.h"
#include "analysis/spans/table_images.h"
#include "analysis/tables/source_glyphs.h"
#include "model/rotation_tolerance.h"
#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A span reaching out of the table on the side still lies on it with this share of vertical
// overlap.
constexpr float kSideSpanOverlap = 0.84f;
// A line joins a cell paragraph whose centre is closer than this share of the larger height.
constexpr float kSameRowShare = 0.55f;
// Tolerance (points) of the rule-to-decoration matching inside cells.
constexpr float kCellRuleTolerance = 2.0f;

bool lies_on_table(const Rect& table, const Rect& span) {
  const float half = span.height() * 0.5f;
  const Rect grown{table.left - half, table.top - half, table.right + half, table.bottom + half};
  const Rect clamped{std::max(0.0f, grown.left), std::max(0.0f, grown.top), grown.right, grown.bottom};
  if (span.left >= clamped.left && span.top >= clamped.top && span.right <= clamped.right &&
      span.bottom <= clamped.bottom) {
    return true;
  }
  if (span.left < grown.left || span.left > grown.right || span.top < grown.top || span.bottom > grown.bottom) {
    return false;
  }
  const float overlap = std::min(span.bottom, table.bottom) - std::max(span.top, table.top);
  return overlap >= kSideSpanOverlap * std::min(span.height(), table.height());
}

bool covers(const Rect& outer, const Rect& inner) {
  return core::point_in_grown(outer, {inner.left, inner.top}, 0.0f) &&
         core::point_in_grown(outer, {inner.right, inner.bottom}, 0.0f);
}

std::vector<TextSpan> take_table_spans(std::vector<TextSpan>& spans, const Rect& table) {
  std::vector<TextSpan> taken;
  std::erase_if(spans, [&](TextSpan& span) {
    if (std::fabs(span.rotation) >= nimbel::common::kRotationTolerance) return false;
    if (!lies_on_table(table, span.rect)) return false;
    taken.push_back(std::move(span));
    return true;
  });
  return taken;
}

void move_strokes(std::vector<nimbel::common::Stroke>& strokes, TableObject& table) {
  std::erase_if(strokes, [&](nimbel::common::Stroke& stroke) {
    if (!core::point_in_grown(table.rect, stroke.start, 0.0f) && !core::point_in_grown(table.rect, stroke.end, 0.0f)) {
      return false;
    }
    table.strokes.push_back(stroke);
    return true;
  });
}

// Table images that sit on the line become image spans of the text.
void add_image_spans(TextObject& text, std::vector<nimbel::common::ImageObject>& images) {
  std::erase_if(images, [&](nimbel::common::ImageObject& image) { return move_image_span_to_text_object(&text, image); });
}

TextObject line_object(TextLine line) {
  TextObject text;
  text.rect = line.rect;
  text.lines.push_back(std::move(line));
  return text;
}

void add_line(std::vector<TextObject>& texts, TextObject text) {
  const float centre = core::box_centre(text.rect).y;
  for (TextObject& existing : texts) {
    const float limit = kSameRowShare * std::max(existing.rect.height(), text.rect.height());
    if (std::fabs(core::box_centre(existing.rect).y - centre) < limit) {
      existing.merge(&text, false);
      return;
    }
  }
  texts.push_back(std::move(text));
}

std::vector<TextObject> cell_texts(const Rect& cell, utils::TableCellSpans& working,
                                   std::vector<nimbel::common::ImageObject>& images) {
  std::vector<TextObject> texts;
  for (TextLine& line : working.take_cell_lines(cell)) {
    for (TextSpan& span : line.spans) span.cleanup(true);
    line.cleanup(false);
    for (TextSpan& span : line.spans) set_span_text(span);
    TextObject text = line_object(std::move(line));
    add_image_spans(text, images);
    add_line(texts, std::move(text));
  }
  return texts;
}

void style_cells(TableObject& table, const std::vector<nimbel::common::PathGroup>& path_groups) {
  for (std::vector<TextObject>& texts : table.cell_texts) {
    for (TextObject& text : texts) {
      RuleDecorations::match_path_stroke(text.lines, table.strokes, path_groups, kCellRuleTolerance);
      ShapeTextStyle::parse_shapes_to_text_style(text.lines, table.fills, table.strokes, table.links);
    }
  }
}

void fill_table(TableObject& table, std::vector<TextSpan>& spans, std::vector<nimbel::common::ImageObject>& images,
                std::vector<nimbel::common::Fill>& fills, std::vector<nimbel::common::Stroke>& strokes,
                std::vector<nimbel::common::Hyperlink>& links,
                const std::vector<nimbel::common::PathGroup>& path_groups) {
  std::vector<TextSpan> spans_in_table = take_table_spans(spans, table.rect);
  utils::TableCellSpans working(spans_in_table);
  move_image_to_table(images, table.images, table.rect);
  move_annot_to_table(fills, table.fills, table.rect);
  move_annot_to_table(links, table.links, table.rect);
  move_strokes(strokes, table);
  for (const auto& cell : table.table_cells) table.cell_texts.push_back(cell_texts(cell.second, working, table.images));
  style_cells(table, path_groups);
}

}  // namespace

template <typename T>
void move_annot_to_table(std::vector<T>& page_list, std::vector<T>& table_list, const Rect& rect) {
  std::erase_if(page_list, [&](T& entry) {
    if (!core::point_in_grown(rect, core::box_centre(entry.rect), 0.0f) || covers(entry.rect, rect)) return false;
    table_list.push_back(std::move(entry));
    return true;
  });
}

template void move_annot_to_table(std::vector<nimbel::common::Fill>&, std::vector<nimbel::common::Fill>&, const Rect&);
template void move_annot_to_table(std::vector<nimbel::common::Hyperlink>&, std::vector<nimbel::common::Hyperlink>&,
                                  const Rect&);

void TableFilling::move_data_to_table_object(nimbel::common::ConvertType /*format*/, std::vector<TextSpan>& spans,
                                             std::vector<nimbel::common::ImageObject>& images,
                                             std::vector<nimbel::common::Fill>& fills,
                                             std::vector<nimbel::common::Stroke>& strokes,
                                             std::vector<nimbel::common::Hyperlink>& links,
                                             std::vector<TableObject>* tables,
                                             const std::vector<nimbel::common::PathGroup>& path_groups) {
  if (tables == nullptr) return;
  for (TableObject& table : *tables) fill_table(table, spans, images, fills, strokes, links, path_groups);
}

}  // namespace morvent::utils
