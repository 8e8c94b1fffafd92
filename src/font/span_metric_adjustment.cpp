// Span metric adjustment: the horizontal scale, character spacing and word-gap flag of a span's
// style, written so that its resolved font plan stays consistent; raised short spans become
// superscripts.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/font_scanner.h"
#include "font/positive_finite.h"
#include "font/thread_scratch.h"
#include "font/word_code_point_set.h"
#include "font/word_width_terms.h"
#include "model/rotation_tolerance.h"

namespace font {
namespace {

using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using nimbel::common::kRotationTolerance;

// In percent. It also stands in where a style holds a scale of 0 or less.
constexpr int32_t kNaturalScale = 100;

// The OCR flag or one of the two OCR keys.
bool has_ocr_layout_provenance(const TextSpan& span) {
  return span.is_ocr || span.source_font != nullptr || span.source_line_id != 0;
}

struct SpanMetricCodePoints;  // names the code point set of load_span_metrics

void load_span_metrics(const TextSpan& span, const FontInfo& face, FontRendererProfile profile) {
  // The set is kept per thread and still holds the previous span's code points, so it is cleared
  // before use. Tabs are left out here and in span_line_height.
  WordCodePointSet& wanted = thread_scratch<WordCodePointSet, SpanMetricCodePoints>();
  wanted.clear();
  for (const Char& c : span.chars) {
    if (c.code_point != '\t') wanted.add(measured_code_point(c.code_point));
  }
  if (wanted.empty()) return;
  if (profile == FontRendererProfile::kNominal) {
    morvent::base::FontScanner::load_font_metrics(face, wanted.values());
  } else {
    morvent::base::FontScanner::load_font_metrics_for_renderer(
        face, wanted.values(), FontAdjuster::quantized_docx_font_size(span.style.font_size));
  }
}

// The span's tallest per-code-point line height at its size; 0 when none is known.
float span_line_height(const TextSpan& span, const FontInfo& face) {
  // Metrics are held at 72 pt, so the tallest is scaled at the end: 90 at 72 pt gives 15 for a 12
  // pt span. Only heights above 0 count.
  float tallest = 0.0f;
  const auto include_height = [&tallest](const nimbel::common::CharMetrics& metrics) {
    if (metrics.line_height_72 > 0.0f) tallest = std::max(tallest, metrics.line_height_72);
  };
  for (const Char& c : span.chars) {
    if (c.code_point != '\t') face.char_metrics.read(measured_code_point(c.code_point), include_height);
  }
  return tallest * span.style.font_size / 72.0f;
}

// The span's own source scale for a rotated run: as extracted, else its style's, else 100.
int32_t rotated_span_scale(const TextSpan& span) {
  if (span.extracted_horizontal_scale > 0) return span.extracted_horizontal_scale;
  return span.style.horizontal_scale > 0 ? span.style.horizontal_scale : kNaturalScale;
}

float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0f; }

// Curly and straight quotation marks, which sit high on the line by their own shape.
bool is_quote(uint32_t cp) {
  return cp == 0x2018 || cp == 0x2019 || cp == 0x201C || cp == 0x201D || cp == 0x0022 || cp == 0x0027;
}

// Circled 1 to 20, double circled 1 to 10 and negative circled 1 to 10.
bool is_enclosed_number(uint32_t cp) {
  return (cp >= 0x2460 && cp <= 0x2473) || (cp >= 0x24F5 && cp <= 0x24FE) || (cp >= 0x2776 && cp <= 0x277F);
}

bool is_marker_separator(uint32_t cp) {
  return cp == '\t' || cp == 0x0020 || cp == 0x002C || cp == 0x002E || cp == 0x003B || cp == 0x3002 || cp == 0xFF0C ||
         cp == 0xFF1B;
}

// One to three characters: at least one circled or parenthesised number, the rest separators.
bool is_enclosed_number_marker(const TextSpan& span) {
  // With separators alone the result stays false, and one character of another kind rejects the
  // whole span.
  if (span.chars.empty() || span.chars.size() > 3) return false;
  bool number = false;
  for (const Char& c : span.chars) {
    if (is_enclosed_number(c.code_point)) {
      number = true;
    } else if (!is_marker_separator(c.code_point)) {
      return false;
    }
  }
  return number;
}

// The vertical middle of a marker's numbers, or of the span's box.
float vertical_middle(const TextSpan& span, bool marker) {
  Rect box = span.rect;
  if (marker) {
    // Separators are kept out of the box, as a comma low on the line would pull the middle down.
    // When no number has a valid box, the span's own rectangle is used.
    Rect numbers;
    for (const Char& c : span.chars) {
      if (is_enclosed_number(c.code_point)) numbers.union_rect(c.box, false);
    }
    if (numbers.valid()) box = numbers;
  }
  return (box.top + box.bottom) / 2.0f;
}

// Page y grows downwards, so raised means a smaller middle. For a line from 100 to 120 the limit
// is 110 - 4 = 106, and the span's middle must lie above it. Against a reference of 10 pt, an
// ordinary span must be at least 4 pt and below 10 pt. A number marker may go up to 11.5 pt and
// has no lower limit.
void raise_if_superscript(TextSpan& span, float reference_size, const Rect& line) {
  if (span.chars.size() == 1 && is_quote(span.chars.front().code_point)) return;
  const bool marker = is_enclosed_number_marker(span);
  const float size = span.style.font_size;
  const bool smaller = 0.4f * reference_size <= size && size < reference_size;
  if (!(marker && size <= 1.15f * reference_size) && !smaller) return;
  const float raised_above = (line.top + line.bottom) / 2.0f - (line.bottom - line.top) / 5.0f;
  if (vertical_middle(span, marker) < raised_above) {
    span.style.superscript = true;
    // Word shrinks superscript text itself, so the span takes its neighbour's full size; the small
    // size would be reduced twice.
    span.style.font_size = reference_size;
  }
}

}  // namespace

// Fits the span to its target in two steps: a whole-percent scale brings the natural width near
// scale_target_width, then character spacing shares out what is still missing from target_width.
// The metrics must be loaded first, because the natural width and the line height are read from
// the face. The style's font size must already be final.
void FontAdjuster::adjust_span_metrics(TextSpan& span, const FontInfo& face, float target_width,
                                       float scale_target_width, int /*unused_count*/, float inset,
                                       bool /*unused_flag*/, FontRendererProfile profile) {
  // Done before the style is touched, so that the early return for rotated spans is covered too.
  invalidate_resolved_font_plan_metrics(span);
  load_span_metrics(span, face, profile);
  Style& style = span.style;
  const bool nominal = profile == FontRendererProfile::kNominal;
  const std::size_t leading = end_without_trailing_blanks(span.chars);
  float natural = 0.0f;
  if (nominal) {
    // Trailing blanks stay out of the natural width, and the same `leading` count bounds the
    // spacing slots below, so both describe the same characters.
    const std::vector<Char> leading_chars(span.chars.begin(), span.chars.begin() + static_cast<std::ptrdiff_t>(leading));
    natural = compute_font_span_width(leading_chars, face, 0.0f, style.font_size, profile, has_east_asia_hint(style)) *
              style.font_size / 72.0f;
  } else {
    natural = predict_docx_target_run_widths(span, face, GlyphWidthCharFilter::kTrimTrailingSpace, profile).width;
  }
  style.line_height = span_line_height(span, face);
  // A rotated run is not fitted to the target: it keeps its source scale, with no spacing. Its
  // line height has been set by now.
  if (!nominal && std::fabs(span.rotation) > kRotationTolerance) {
    style.horizontal_scale = FontCompensationPolicy::project_serialized_scale(rotated_span_scale(span));
    style.char_spacing = 0.0f;
    style.has_char_spacing = false;
    return;
  }
  const float target = target_width - inset;
  // Without a usable width of its own the scale aims at the same target as the spacing. The inset
  // comes off either width.
  const float scale_target = is_positive_finite(scale_target_width) ? scale_target_width - inset : target;
  int32_t scale = kNaturalScale;  // OCR text keeps its natural width
  if (!has_ocr_layout_provenance(span)) {
    // A natural width of 0 makes this infinite or NaN, but the ratio is read only when the natural
    // width is above 0.
    const float ratio = scale_target / natural;
    // Word takes no scale outside 1 to 600 %.
    scale = !nominal && natural > 0.0f
                ? FontCompensationPolicy::project_serialized_scale(is_positive_finite(ratio) ? ratio * 100.0
                                                                                            : style.horizontal_scale)
                : FontCompensationPolicy::project_serialized_scale(
                      compute_font_scale(scale_target, natural, style.horizontal_scale));
  }
  const int32_t slots = spacing_slots(span.chars, leading).all;
  style.horizontal_scale = scale;
  float spacing = 0.0f;
  if (!nominal) {
    // Natural width 50 at 120 % gives 60; a target of 62 leaves 2, which is 0.5 for each of 4
    // slots. Without slots or a usable scaled width the spacing stays 0.
    const float scaled = natural * static_cast<float>(scale) / 100.0f;
    if (scaled > 0.0f && !std::isinf(scaled) && slots > 0) spacing = (target - scaled) / static_cast<float>(slots);
  } else {
    spacing = compute_char_space(target, natural, scale, slots, style.font_size, face.language);
  }
  style.char_spacing = finite_or_zero(spacing);
  // This field carries the word-gap flag, not whether char_spacing is set: it is false even beside
  // a spacing other than 0.
  style.has_char_spacing = false;
}

// A target of 45 over a natural width of 50 gives 90 to quantize. The fallback is returned as it
// stands, unquantized, when the natural width is 0 or less or the ratio is not finite.
int32_t FontAdjuster::compute_font_scale(float target_width, float natural_width, int32_t fallback_scale) {
  if (natural_width <= 0.0f) return fallback_scale;
  const double ratio = static_cast<double>(target_width) / natural_width * 100.0;
  if (!std::isfinite(ratio)) return fallback_scale;
  return FontCompensationPolicy::quantize_scale(ratio);
}

// The result is negative, drawing characters together, when the scaled text is wider than the
// target: 50 at 100 % against 48 with 4 slots gives -0.5.
float FontAdjuster::compute_char_space(float target_width, float natural_width, int32_t scale, int32_t slots,
                                       float /*font_size*/, nimbel::common::FontLanguage /*language*/) {
  if (slots <= 0) return 0.0f;
  return (target_width - natural_width * static_cast<float>(scale) / 100.0f) / static_cast<float>(slots);
}

// Writes scale, spacing and flag together. A bare style does not lead to its span, so no resolved
// plan is invalidated here; the overload for spans does that.
void FontAdjuster::apply_docx_horizontal_metrics(Style& style, double scale, float spacing, bool word_gap_spacing) {
  style.horizontal_scale = FontCompensationPolicy::project_serialized_scale(scale);
  style.char_spacing = FontCompensationPolicy::exact_spacing(spacing);
  style.has_char_spacing = word_gap_spacing;
}

void FontAdjuster::apply_docx_horizontal_metrics(TextSpan& span, double scale, float spacing, bool word_gap_spacing) {
  apply_docx_horizontal_metrics(span.style, scale, spacing, word_gap_spacing);
  invalidate_resolved_font_plan_metrics(span);
}

// Keeps the scale the span has and replaces only spacing and flag. A scale of 0 or less counts as
// unset and is written back as 100.
void FontAdjuster::apply_docx_character_spacing(TextSpan& span, float spacing, bool word_gap_spacing) {
  const int32_t current = span.style.horizontal_scale <= 0 ? kNaturalScale : span.style.horizontal_scale;
  apply_docx_horizontal_metrics(span, current, spacing, word_gap_spacing);
}

void FontAdjuster::clear_docx_character_spacing(TextSpan& span, bool word_gap_spacing) {
  apply_docx_character_spacing(span, 0.0f, word_gap_spacing);
}

// Spacing and the word-gap flag stay as they were.
void FontAdjuster::apply_docx_horizontal_scale(Style& style, double scale) {
  style.horizontal_scale = FontCompensationPolicy::project_serialized_scale(scale);
}

void FontAdjuster::normalize_ocr_span_horizontal_scale(TextSpan& span) {
  if (has_ocr_layout_provenance(span)) span.style.horizontal_scale = FontCompensationPolicy::natural_docx_ocr_metrics().horizontal_scale;
}

void FontAdjuster::normalize_superscript_font_metrics(TextLine& line) {
  if (line.spans.empty()) return;
  const bool vertical = std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
    return span.orientation == nimbel::common::Orientation::kVertical;
  });
  // One vertical span is enough to leave the whole line alone, unless the line is marked
  // horizontal.
  if (vertical && !line.horizontal) return;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    // Each span is judged against the one before it, the first against the second; a lone span has
    // no reference and is skipped. Going left to right matters: a raised span already has its new
    // size when it serves as reference for the next.
    const std::size_t reference = i == 0 ? 1 : i - 1;
    if (reference >= line.spans.size()) continue;
    raise_if_superscript(line.spans[i], line.spans[reference].style.font_size, line.rect);
  }
}

void FontAdjuster::normalize_superscript_font_metrics(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) normalize_superscript_font_metrics(line);
}

}  // namespace font
