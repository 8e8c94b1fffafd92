/*
 * Sets the right space of a recognised paragraph in two stages that share one wrap record. The
 * first takes it from the edge at which the wrapped lines end on the page. The second, run once
 * the lines have Word widths, finds the furthest extent of the lines and hands it to the page
 * layout together with the available width. Without a right space to write to, both stages do
 * nothing.
 */
#include "docx/line_fitting/ocr_paragraph_right_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/page_layout/page_layout.h"

namespace morvent::common {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::TextLine;

bool closes(const std::vector<TextLine>& lines, std::size_t i) {
  return i + 1 == lines.size() || lines[i].line_end_flag != 0;
}

float positive_or_zero(float v) { return v > 0.0f && std::isfinite(v) ? v : 0.0f; }

bool usable(const std::vector<float>& values, std::size_t i) {
  return i < values.size() && values[i] > 0.0f && std::isfinite(values[i]);
}

float finite_at(const std::vector<float>& values, std::size_t i) {
  return i < values.size() && std::isfinite(values[i]) ? values[i] : 0.0f;
}

}  // namespace

OcrParagraphWrap ocr_paragraph_wrap(const std::vector<TextLine>& lines, const nimbel::common::Rect& rect) {
  OcrParagraphWrap wrap;
  // Set even when the rectangle turns out invalid; the edge then stays at the lowest float, which
  // the flow step takes as no edge.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) wrap.wrapped = wrap.wrapped || lines[i].line_end_flag == 0;
  if (!wrap.wrapped || !rect.valid() || lines.size() < 2) return wrap;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const TextLine& line = lines[i];
    if (line.line_end_flag == 0 && line.horizontal && line.rect.valid()) wrap.edge = std::max(wrap.edge, line.rect.right);
  }
  return wrap;
}

void apply_ocr_flow_right_space(const std::vector<TextLine>& lines, const nimbel::common::Rect& rect,
                                const float* left, float* right, const OcrParagraphWrap& wrap) {
  if (right == nullptr || !wrap.wrapped || !rect.valid() || !(wrap.edge > std::numeric_limits<float>::lowest())) return;
  if (std::isfinite(*right) && std::isfinite(rect.right) && wrap.edge > 0.0f && std::isfinite(wrap.edge)) {
    *right = rect.right - wrap.edge;
  }
  float leftmost = std::numeric_limits<float>::max();
  for (const TextLine& line : lines) {
    if (line.horizontal && line.rect.valid()) leftmost = std::min(leftmost, line.rect.left);
  }
  if (!(leftmost < std::numeric_limits<float>::max()) || !(leftmost < wrap.edge)) return;
  const float l = left != nullptr ? std::max(0.0f, *left) : 0.0f;
  // With a rectangle from 100 to 500 and a wrap edge of 480, the right space is 20 so far. A left
  // space of 20 leaves 380 points, and a leftmost line at 110 needs 370 of them to reach the edge,
  // so the right space drops to 10.
  const float v = rect.right - rect.left - l - (wrap.edge - leftmost);
  if (std::isfinite(v) && v < *right) *right = std::max(v, 0.0f);
}

void expand_ocr_paragraph_right_space(const std::vector<TextLine>& lines, const font::ParagraphContext& context,
                                      const float* left, float* right, const OcrParagraphWrap& wrap,
                                      float initial_right, const OcrLineWidths& widths) {
  if (right == nullptr || !(context.available_width > 0.0f) || context.in_text_frame || context.in_header_footer ||
      lines.empty()) {
    return;
  }
  const float a = context.available_width;
  const float b = left != nullptr ? std::max(0.0f, *left) : 0.0f;
  const float r0 = std::max(0.0f, initial_right);
  // Centred, right-aligned and justified paragraphs go by the recognised widths alone.
  const bool naturals = context.alignment != AlignmentType::kCenter && context.alignment != AlignmentType::kRight &&
                        context.alignment != AlignmentType::kJustify;
  float extent = 0.0f;
  if (lines[0].rect.valid()) {
    float h = positive_or_zero(lines[0].rect.right - lines[0].rect.left);
    if (naturals && usable(widths.natural, 0)) {
      float u = widths.natural[0];
      float v = wrap.wrapped ? r0 : 0.0f;
      // A closing line may use the whole room, so it gets its allowance and no reserve; in a
      // wrapped paragraph the other lines give up the initial right space.
      if (closes(lines, 0)) {
        u += finite_at(widths.allowance, 0);
        v = 0.0f;
      }
      const float w = std::max(0.0f, a - b - v);
      // With 300 available, a left space of 20 and a reserve of 10, a wrapping line of natural
      // width 275 counts as 270, or as its recognised width if that is larger.
      h = std::max(std::isfinite(w) ? std::min(w, u) : u, h);
    }
    extent = std::max(0.0f, h + b);
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].rect.valid()) continue;
    float t = positive_or_zero(lines[i].rect.right - lines[i].rect.left);
    // Lines after the first start at the larger of the continuation indent and the left space; the
    // first line is counted from the left space alone.
    const float m = std::max(context.continuation_indent, b);
    if (naturals && usable(widths.natural, i)) {
      float w = widths.natural[i];
      float reserve = wrap.wrapped ? r0 : 0.0f;
      if (closes(lines, i)) {
        w += finite_at(widths.allowance, i);
        reserve = 0.0f;
      }
      t = std::max(std::min(std::max(0.0f, a - m - reserve), w), t);
    }
    extent = std::max(extent, t + m);
  }
  // In a cell the extent is capped at the available width, however wide the lines are.
  core::PageLayout::expand_docx_paragraph_right_space_for_source_extent(
      right, a, context.in_table_cell ? std::min(a, extent) : extent);
}

}  // namespace morvent::common
