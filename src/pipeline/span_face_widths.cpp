/*
 * Finds the font face a span is drawn with and predicts the width of its text in that face for
 * DOCX output. A caller takes a face from find_span_face, which may be null, and passes it by
 * reference to a width function. rendered_width returns the raw prediction, for which
 * is_acceptable is the test; text_width_in_face has already applied it.
 */
#include "pipeline/span_face_widths.h"

#include <cmath>

#include "font/docx_measure_span.h"
#include "font/font_adjuster.h"
#include "pdf/pdf_font.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

// An empty family counts as no face, which lets find_span_face move on to its next source.
const FontInfo* named(const FontInfo& face) { return face.family.empty() ? nullptr : &face; }

}  // namespace

// NaN fails both comparisons, so it is rejected along with infinity and negative widths.
bool SpanFaceWidths::is_acceptable(float width) { return width == 0.0f || (width > 0.0f && std::isfinite(width)); }

float SpanFaceWidths::rendered_width(const TextSpan& span, const FontInfo& face) {
  load_renderer_metrics_for_span(face, span);
  return font::FontAdjuster::predict_docx_rendered_width(span, face).width;
}

float SpanFaceWidths::text_width_in_face(const TextSpan& span, const FontInfo& face) {
  const float width = rendered_width(make_docx_flow_metric_measure_span_from_text(span), face);
  return is_acceptable(width) ? width : -1.0f;
}

const FontInfo* SpanFaceWidths::find_span_face(const TextSpan& span, const font::FontManager* fonts) {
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

}  // namespace morvent::common
