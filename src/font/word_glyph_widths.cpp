// Glyph widths of a span from per-code-point advances, without shaping the run.
#include <algorithm>
#include <optional>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "font/word_code_point_set.h"
#include "font/word_width_terms.h"

namespace font {
namespace {

using nimbel::common::Char;
using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

// Characters left out of a glyph width: TAB and zero-width characters always, line controls and
// blanks under the non-space filter.
bool is_left_out(uint32_t cp, GlyphWidthCharFilter filter) {
  if (cp == '\t' || is_zero_width(cp)) return true;
  return filter == GlyphWidthCharFilter::kNonSpace && (cp == 0 || cp == '\n' || cp == '\r' || is_blank(cp));
}

void load_renderer_metrics(const TextSpan& span, const FontInfo& face, float size) {
  thread_local WordCodePointSet wanted;
  wanted.clear();
  for (const Char& c : span.chars) {
    const uint32_t cp = c.code_point;
    if (!is_line_control(cp)) wanted.add(measured_code_point(cp));
  }
  if (!wanted.empty()) morvent::base::FontScanner::load_font_metrics_for_renderer(face, wanted.values(), size);
}

float nominal_advance_72(const FontInfo& face, uint32_t cp) {
  const std::optional<float> advance = face.char_metrics.advance_72(cp);
  return advance && *advance > 0.0f ? *advance : 72.0f;
}

}  // namespace

float renderer_advance_72(const FontInfo& face, uint32_t code_point, float size, FontRendererProfile profile,
                          bool cjk_face, bool east_asia_hint) {
  const std::optional<CharMetrics> metrics = face.char_metrics.find(code_point);
  return metrics ? FontAdjuster::advance_72_for_renderer(code_point, *metrics, size, profile, cjk_face, east_asia_hint)
                 : FontAdjuster::fallback_advance_72_for_renderer(code_point, size, profile);
}

float FontAdjuster::compute_font_span_width(const std::vector<Char>& chars, const FontInfo& face, float /*unused*/,
                                            float size, FontRendererProfile profile, bool east_asia_hint) {
  const bool cjk_face = is_cjk_designed_face(face);
  float sum = 0.0f;
  for (const Char& c : chars) {
    if (c.code_point == '\t') continue;
    sum += renderer_advance_72(face, measured_code_point(c.code_point), size, profile, cjk_face, east_asia_hint);
  }
  return sum;
}

float FontAdjuster::predict_docx_glyph_width_72(const TextSpan& span, const FontInfo& face, GlyphWidthCharFilter filter,
                                                GlyphAdvanceMode mode, FontRendererProfile profile) {
  if (span.chars.empty() || !(span.style.font_size > 0.0f)) return 0.0f;
  const float size = quantized_docx_font_size(span.style.font_size);
  if (mode != GlyphAdvanceMode::kNominal && !face.path.empty()) load_renderer_metrics(span, face, size);
  const std::size_t end = filter == GlyphWidthCharFilter::kTrimTrailingSpace ? end_without_trailing_blanks(span.chars)
                                                                               : span.chars.size();
  const bool cjk_face = is_cjk_designed_face(face);
  const bool hint = has_east_asia_hint(span.style);
  float sum = 0.0f;
  for (std::size_t i = 0; i < end; ++i) {
    if (is_left_out(span.chars[i].code_point, filter)) continue;
    const uint32_t cp = measured_code_point(span.chars[i].code_point);
    sum += mode == GlyphAdvanceMode::kNominal ? nominal_advance_72(face, cp)
                                              : renderer_advance_72(face, cp, size, profile, cjk_face, hint);
  }
  return sum;
}

float FontAdjuster::predict_docx_glyph_width(const TextSpan& span, const FontInfo& face, GlyphWidthCharFilter filter,
                                             GlyphAdvanceMode mode, FontRendererProfile profile) {
  return quantized_docx_font_size(span.style.font_size) * predict_docx_glyph_width_72(span, face, filter, mode, profile) /
         72.0f;
}

float FontAdjuster::predict_docx_scaled_glyph_width(const TextSpan& span, const FontInfo& face, int32_t scale,
                                                    GlyphWidthCharFilter filter, GlyphAdvanceMode mode,
                                                    FontRendererProfile profile) {
  const float factor = static_cast<float>(scale < 1 ? 100 : std::min(scale, 600)) / 100.0f;
  return predict_docx_glyph_width(span, face, filter, mode, profile) * factor * style_width_factor(span.style);
}

}  // namespace font
