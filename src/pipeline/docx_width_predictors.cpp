/*
 * Predicts how wide text spans and lines come out in a DOCX and hands the predictions out as
 * callables bound to a font manager. Both resolve a face through find_span_face, load that face's
 * metrics for the span and then ask FontAdjuster for the width. They report failure differently:
 * the line callable gives 0 for a line it cannot measure, the span callable -1, because 0 is the
 * proper width of a blank span.
 */
#include "pipeline/docx_width_predictors.h"

#include <cmath>

#include "docx/line_fitting/docx_measure_span.h"
#include "font/font_adjuster.h"
#include "model/layout_chars.h"
#include "pdf/pdf_font.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Blank means exactly one kept whitespace character whose box has no positive width; a space with
// a box 3 wide is measured like text.
bool is_blank_span(const TextSpan& span) {
  if (span.chars.size() != 1) return false;
  const nimbel::common::Char& c = span.chars.front();
  return c.code_point != 0 && utils::is_layout_whitespace(c.code_point) && c.keep &&
         !(c.box.right - c.box.left > 0.0f);
}

// Zero or a positive finite number.
bool is_acceptable(float width) { return width == 0.0f || (width > 0.0f && std::isfinite(width)); }

const FontInfo* named(const FontInfo& face) { return face.family.empty() ? nullptr : &face; }

float rendered_width(const TextSpan& span, const FontInfo& face) {
  load_renderer_metrics_for_span(face, span);
  return font::FontAdjuster::predict_docx_rendered_width(span, face).width;
}

float span_width(const TextSpan& span, const font::FontManager* fonts) {
  if (is_blank_span(span)) return 0.0f;
  const FontInfo* face = DocxWidthPredictors::find_span_face(span, fonts);
  return face != nullptr ? DocxWidthPredictors::text_width_in_face(span, *face) : -1.0f;
}

// One unmeasurable span voids the line: widths 40 and 25 give 65, but if the second span has no
// face the result is 0, not 40.
float line_width(const TextLine& line, const font::FontManager* fonts) {
  float sum = 0.0f;
  for (const TextSpan& span : line.spans) {
    if (is_blank_span(span)) continue;
    if (span.chars.empty() || span.is_split_piece || span.has_leading_tab()) return 0.0f;
    const FontInfo* face = DocxWidthPredictors::find_span_face(span, fonts);
    if (face == nullptr) return 0.0f;
    const float width = rendered_width(span, *face);
    if (!is_acceptable(width)) return 0.0f;
    sum += width;
  }
  // Finite widths can still add up to infinity, so the sum is tested again.
  return is_acceptable(sum) ? sum : 0.0f;
}

}  // namespace

float DocxWidthPredictors::text_width_in_face(const TextSpan& span, const FontInfo& face) {
  const float width = rendered_width(make_docx_flow_metric_measure_span_from_text(span), face);
  return is_acceptable(width) ? width : -1.0f;
}

// The result is not owned by the caller. The lookups by name return the address of what
// get_font_info hands back, so that face has to outlive the call.
const FontInfo* DocxWidthPredictors::find_span_face(const TextSpan& span, const font::FontManager* fonts) {
  if (!span.font_plan.physical_id.empty()) {
    if (const FontInfo* face = font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id)) {
      if (named(*face) != nullptr) return face;
    }
  }
  if (fonts == nullptr) return nullptr;
  FontInfo probe;
  probe.bold = span.style.bold;
  probe.italic = span.style.italic;
  probe.font_size = span.style.font_size;
  const FontInfo& by_family =
      fonts->get_font_info(probe, font::FontAdjuster::normalize_font_name(span.style.font_family));
  if (named(by_family) != nullptr) return &by_family;
  return named(fonts->get_font_info(probe, span.style.matched_font_name));
}

// The manager is captured as a bare pointer and must outlive the callable. With null, only spans
// whose font plan resolves to a named face can be measured.
DocxWidthPredictors::LineWidth DocxWidthPredictors::line_width_predictor(const font::FontManager* fonts) {
  return [fonts](const TextLine& line) { return line_width(line, fonts); };
}

DocxWidthPredictors::SpanWidth DocxWidthPredictors::span_width_predictor(const font::FontManager* fonts) {
  return [fonts](const TextSpan& span) { return span_width(span, fonts); };
}

}  // namespace morvent::common
