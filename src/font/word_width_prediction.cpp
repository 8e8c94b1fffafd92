// Renderer profiles and the widths Word gives a run: sizes, per-code-point advances as the
// renderer rounds them, the shaped run for the Word target, its ink and its rendered width.
#include <algorithm>
#include <cmath>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "font/shaping/native_run_metrics.h"
#include "font/word_target_profile.h"
#include "font/word_width_terms.h"
#include "model/code_point_classes.h"
#include "model/text_direction.h"

namespace font {
namespace {

using nimbel::common::Char;
using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;
using nimbel::common::TextSpan;

constexpr float kHalfEm = 36.0f;  // at 72 pt
constexpr float kFullEm = 72.0f;
constexpr int32_t kMaxRendererPpem = 100;
constexpr uint32_t kCjkCodePageBits = 0x001E0000;  // Japanese, Simplified Chinese, Korean, Traditional Chinese

bool is_cjk_form(uint32_t cp) {
  return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFE10 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool is_ascii_letter(uint32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

// The code points of the span's characters as the Word target measures them, into `code_points`.
void fill_filtered_codepoints(const TextSpan& span, GlyphWidthCharFilter filter, std::vector<uint32_t>& code_points) {
  const std::size_t end = filter == GlyphWidthCharFilter::kTrimTrailingSpace ? end_without_trailing_blanks(span.chars)
                                                                               : span.chars.size();
  code_points.clear();
  code_points.reserve(end);
  for (std::size_t i = 0; i < end; ++i) {
    const uint32_t cp = span.chars[i].code_point;
    if (is_line_control(cp) || is_zero_width(cp)) continue;
    if (filter == GlyphWidthCharFilter::kNonSpace && is_blank(cp)) continue;
    code_points.push_back(measured_code_point(cp));
  }
}

std::vector<uint32_t> filtered_codepoints(const TextSpan& span, GlyphWidthCharFilter filter) {
  std::vector<uint32_t> code_points;
  fill_filtered_codepoints(span, filter, code_points);
  return code_points;
}

SharedWordTargetRunMetrics measure_run(const TextSpan& span, const FontInfo& face, const std::vector<uint32_t>& code_points,
                                 WordTargetKind kind) {
  const float size = FontAdjuster::quantized_docx_font_size(span.style.font_size);
  return shape_word_target_run(code_points, face, size, morvent::utils::is_right_to_left_text(span.text), kind);
}

// Word emboldens a regular face by widening every glyph.
float synthetic_bold_extra(const TextSpan& span, const FontInfo& face, std::size_t code_point_count) {
  constexpr uint16_t kLastSyntheticBoldWeight = 699;
  if (!span.style.bold || face.weight_class > kLastSyntheticBoldWeight || code_point_count == 0 ||
      face.units_per_em == 0) {
    return 0.0f;
  }
  const float size = FontAdjuster::quantized_docx_font_size(span.style.font_size);
  return size * static_cast<float>(code_point_count) / face.units_per_em * style_width_factor(span.style);
}

void add_synthetic_bold(float& width, float extra) {
  if (width > 0.0f) width += extra;
}

// The sum of per-code-point advances when the run cannot be shaped.
float per_code_point_width_72(const std::vector<uint32_t>& code_points, const FontInfo& face, float size,
                              FontRendererProfile profile, bool east_asia_hint) {
  const bool cjk_face = FontAdjuster::is_cjk_designed_face(face);
  float sum = 0.0f;
  for (uint32_t cp : code_points) sum += renderer_advance_72(face, cp, size, profile, cjk_face, east_asia_hint);
  return sum;
}

}  // namespace

float FontAdjuster::quantized_docx_font_size(float size) {
  return std::max(1.0f, std::round(size * 2.0f)) * 0.5f;
}

int32_t FontAdjuster::renderer_ppem_from_font_size(float size) {
  if (!(size > 0.0f)) return 0;
  const float ppem = std::round(size * 96.0f / 72.0f);
  return static_cast<int32_t>(std::clamp(ppem, 1.0f, static_cast<float>(kMaxRendererPpem)));
}

bool FontAdjuster::is_cjk_designed_face(const FontInfo& face) {
  if ((face.codepage_ranges[0] & kCjkCodePageBits) != 0) return true;
  switch (face.language) {
    case FontLanguage::kSimplifiedChinese:
    case FontLanguage::kTraditionalChinese:
    case FontLanguage::kKorean:
    case FontLanguage::kJapanese:
      return true;
    default:
      return false;
  }
}

FontRendererProfile FontAdjuster::renderer_profile_for_docx_span(const TextSpan& span, bool use_context) {
  const std::string& hint = nimbel::common::font_hint(span.style);
  if (hint == "default") return FontRendererProfile::kWestern;
  if (hint == kEastAsiaHint) return FontRendererProfile::kEastAsian;
  // One CJK code point decides; the context flags are read only when asked for.
  bool context = false, latin = false, other = false;
  for (const Char& c : span.chars) {
    const uint32_t cp = c.code_point;
    if (cp <= 0x7F && !use_context) continue;  // no ASCII code point is CJK
    if (is_line_control(cp)) continue;
    const utils::Script script = utils::classify_codepoint(cp);
    if (utils::is_east_asian_script(script) || is_cjk_form(cp)) return FontRendererProfile::kEastAsian;
    if (!use_context) continue;
    context = context || utils::is_word_east_asia_context_halfwidth_codepoint(cp) ||
              utils::is_word_east_asia_context_fullwidth_codepoint(cp);
    latin = latin || (!utils::is_east_asia_ambiguous_width_codepoint(cp) &&
                      (is_ascii_letter(cp) || script == utils::Script::kLatin));
    other = other || utils::is_complex_script(script);
  }
  const bool east_asian = use_context && context && !latin && !other;
  return east_asian ? FontRendererProfile::kEastAsian : FontRendererProfile::kWestern;
}

float FontAdjuster::advance_72_for_renderer(uint32_t cp, const CharMetrics& metrics, float size,
                                            FontRendererProfile profile, bool cjk_face, bool east_asia_hint) {
  const float face_advance = metrics.full_em ? kFullEm : metrics.advance_72;
  if (profile == FontRendererProfile::kNominal) return metrics.advance_72;
  if (profile == FontRendererProfile::kEastAsian) {
    if (cp <= 127 && !cjk_face && !east_asia_hint) return kHalfEm;
    if (cp <= 127 && east_asia_hint) return face_advance;
    if (utils::is_east_asia_halfwidth_codepoint(cp)) return kHalfEm;
    if (utils::is_east_asia_ambiguous_width_codepoint(cp)) return kFullEm;
  } else if (utils::is_east_asia_halfwidth_codepoint(cp)) {
    return kHalfEm;
  }
  if (utils::is_east_asia_fullwidth_codepoint(cp)) return face_advance;
  if (size > 0.0f) {
    const int32_t ppem = renderer_ppem_from_font_size(size);
    const auto pixels = static_cast<float>(ppem);
    for (const nimbel::common::CharMetricsDeltaRange& range : metrics.delta_ranges) {
      if (range.first_ppem <= ppem && ppem <= range.last_ppem) {
        return std::max(1.0f, (metrics.advance_72 * pixels / 72.0f - range.delta) * 72.0f / pixels);
      }
    }
  }
  return face_advance;
}

float FontAdjuster::fallback_advance_72_for_renderer(uint32_t cp, float /*size*/, FontRendererProfile profile) {
  if (profile == FontRendererProfile::kWestern && utils::is_east_asia_halfwidth_codepoint(cp)) return kHalfEm;
  if (profile == FontRendererProfile::kEastAsian && utils::is_word_east_asia_context_halfwidth_codepoint(cp)) {
    return kHalfEm;
  }
  return kFullEm;
}

DocxTargetRunWidths FontAdjuster::predict_docx_target_run_widths(const TextSpan& span, const FontInfo& face,
                                                                 GlyphWidthCharFilter filter,
                                                                 FontRendererProfile profile) {
  const WordTargetKind kind = WordTargetProfileRegistry::current_kind();
  // Reused per thread, as this runs for every width prediction; nothing below comes back here.
  thread_local std::vector<uint32_t> code_points;
  fill_filtered_codepoints(span, filter, code_points);
  const SharedWordTargetRunMetrics measured = measure_run(span, face, code_points, kind);
  const WordTargetRunMetrics& metrics = *measured;
  const float size = quantized_docx_font_size(span.style.font_size);
  const float factor = style_width_factor(span.style);
  DocxTargetRunWidths widths;
  if (metrics.harfbuzz_freetype.ok) widths.harfbuzz_width = metrics.harfbuzz_advance * factor;
  if (metrics.core_text.ok) widths.core_text_width = metrics.core_text_advance * factor;
  widths.width = normalize_word_layout_advance(metrics.authoritative_advance, size) * factor;
  if (!(widths.width > 0.0f)) {
    const float sum = per_code_point_width_72(code_points, face, size, profile, has_east_asia_hint(span.style));
    if (sum > 0.0f) widths.width = sum * size / 72.0f * factor;
  }
  const float bold = synthetic_bold_extra(span, face, code_points.size());
  add_synthetic_bold(widths.harfbuzz_width, bold);
  add_synthetic_bold(widths.core_text_width, bold);
  add_synthetic_bold(widths.width, bold);
  return widths;
}

float FontAdjuster::predict_docx_shaped_glyph_width(const TextSpan& span, const FontInfo& face,
                                                    GlyphWidthCharFilter filter, FontRendererProfile profile) {
  return predict_docx_target_run_widths(span, face, filter, profile).width;
}

float FontAdjuster::predict_docx_word_compatible_run_width(const TextSpan& span, const FontInfo& face,
                                                           GlyphWidthCharFilter filter, FontRendererProfile profile) {
  if (profile != FontRendererProfile::kEastAsian) return predict_docx_target_run_widths(span, face, filter, profile).width;
  const float size = quantized_docx_font_size(span.style.font_size);
  float width = predict_docx_glyph_width_72(span, face, filter, GlyphAdvanceMode::kRenderer, profile) * size / 72.0f *
                style_width_factor(span.style);
  if (!(width > 0.0f)) return width;
  add_synthetic_bold(width, synthetic_bold_extra(span, face, filtered_codepoints(span, filter).size()));
  return width;
}

DocxTargetRunGeometry FontAdjuster::predict_docx_target_run_geometry(const TextSpan& span, const FontInfo& face,
                                                                     GlyphWidthCharFilter filter,
                                                                     FontRendererProfile /*profile*/) {
  const std::vector<uint32_t> code_points = filtered_codepoints(span, filter);
  if (code_points.empty()) return {};
  const WordTargetKind kind = WordTargetProfileRegistry::current_kind();
  const SharedWordTargetRunMetrics measured = measure_run(span, face, code_points, kind);
  const WordTargetRunMetrics& metrics = *measured;
  const float advance = metrics.authoritative_advance;
  if (!metrics.success(kind) || !(advance >= 0.0f) || !std::isfinite(advance)) return {};
  const float factor = style_scale_factor(span.style) * style_width_factor(span.style);
  DocxTargetRunGeometry geometry;
  geometry.code_point_count = static_cast<int32_t>(code_points.size());
  geometry.width = normalize_word_layout_advance(advance, quantized_docx_font_size(span.style.font_size)) * factor;
  const NativeRunMetrics& ink = kind == WordTargetKind::kMacWord ? metrics.core_text : metrics.harfbuzz_freetype;
  if (ink.has_ink_bounds && std::isfinite(ink.ink_left) && std::isfinite(ink.ink_right) && ink.ink_left < ink.ink_right) {
    geometry.has_ink = true;
    geometry.ink_left = ink.ink_left * factor;
    geometry.ink_right = ink.ink_right * factor;
    const auto last = static_cast<int64_t>(std::max<int32_t>(geometry.code_point_count - 1, 0));
    geometry.rightmost_ink_index = static_cast<int32_t>(std::min<int64_t>(last, ink.right_ink_owner));
  }
  return geometry;
}

DocxRenderedWidth FontAdjuster::predict_docx_rendered_width(const TextSpan& span, const FontInfo& face) {
  if (span.chars.empty() || !(span.style.font_size > 0.0f)) return {span.rect.right - span.rect.left, 0.0f};
  const SpacingSlots slots = spacing_slots(span.chars, span.chars.size());
  if (slots.all == 0) return {};
  const float width = predict_docx_word_compatible_run_width(span, face, GlyphWidthCharFilter::kAll,
                                                             renderer_profile_for_docx_span(span, false));
  const int32_t spaced = span.style.has_char_spacing ? slots.whitespace : slots.all;
  // Rounded here, as Word reads the written spacing back.
  const double twips = std::round(static_cast<double>(span.style.char_spacing) * kTwipsPerPoint);
  const float spacing = std::isfinite(twips) ? static_cast<float>(spaced * twips / kTwipsPerPoint) : 0.0f;
  return {width * style_scale_factor(span.style) + spacing, spacing};
}

int32_t FontAdjuster::serialize_docx_horizontal_scale(const TextSpan& /*span*/, float ratio, int32_t fallback) {
  if (is_positive_finite(ratio)) return FontCompensationPolicy::project_serialized_scale(ratio * 100.0);
  return FontCompensationPolicy::project_serialized_scale(fallback);
}

float FontAdjuster::effective_docx_horizontal_scale(const TextSpan& /*span*/, int32_t scale) {
  return static_cast<float>(FontCompensationPolicy::project_serialized_scale(scale)) / 100.0f;
}

}  // namespace font
