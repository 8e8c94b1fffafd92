/*
 * Builds the callbacks that predict the drawn width of a line or a run from the face each span
 * resolves to. Both count a kept blank as no width, but they report an unknown face differently:
 * the line callback gives 0, the run callback -1.
 */
#include "docx/line_fitting/docx_width_predictors.h"

#include "model/layout_chars.h"
#include "pipeline/span_face_widths.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool is_blank_span(const TextSpan& span) {
  if (span.chars.size() != 1) return false;
  const nimbel::common::Char& c = span.chars.front();
  // The negated comparison makes a NaN width count as blank too.
  return c.code_point != 0 && utils::is_layout_whitespace(c.code_point) && c.keep &&
         !(c.box.right - c.box.left > 0.0f);
}

float span_width(const TextSpan& span, const font::FontManager* fonts) {
  if (is_blank_span(span)) return 0.0f;
  const FontInfo* face = SpanFaceWidths::find_span_face(span, fonts);
  return face != nullptr ? SpanFaceWidths::text_width_in_face(span, *face) : -1.0f;
}

float line_width(const TextLine& line, const font::FontManager* fonts) {
  float sum = 0.0f;
  for (const TextSpan& span : line.spans) {
    if (is_blank_span(span)) continue;
    // One span that cannot be measured voids the whole line, since a partial sum would pass for a
    // real but too narrow width.
    if (span.chars.empty() || span.is_split_piece || span.has_leading_tab()) return 0.0f;
    const FontInfo* face = SpanFaceWidths::find_span_face(span, fonts);
    if (face == nullptr) return 0.0f;
    const float width = SpanFaceWidths::rendered_width(span, *face);
    if (!SpanFaceWidths::is_acceptable(width)) return 0.0f;
    sum += width;
  }
  return SpanFaceWidths::is_acceptable(sum) ? sum : 0.0f;
}

}  // namespace

// The callback holds the bare pointer, so the font manager must outlive it.
DocxWidthPredictors::LineWidth DocxWidthPredictors::line_width_predictor(const font::FontManager* fonts) {
  return [fonts](const TextLine& line) { return line_width(line, fonts); };
}

DocxWidthPredictors::SpanWidth DocxWidthPredictors::span_width_predictor(const font::FontManager* fonts) {
  return [fonts](const TextSpan& span) { return span_width(span, fonts); };
}

}  // namespace morvent::common
