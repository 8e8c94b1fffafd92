#include "docx/line_fitting/docx_font_pair_keys.h"

#include <algorithm>
#include <cmath>

#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/positive_finite.h"
#include "font/word_target_profile.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using ::utils::Script;

bool is_neutral(Script script) { return script >= Script::kSymbol; }

// The family that names the source side of a pair.
std::string source_family(const TextSpan& span, const FontInfo& source) {
  if (!span.source_font_identity.empty()) return span.source_font_identity;
  if (!source.source_font_name.empty()) return source.source_font_name;
  std::string family = font::FontAdjuster::normalize_font_name(source.family);
  for (std::string stem = font::FontAdjuster::extract_font_family(family); !stem.empty() && stem != family;
       stem = font::FontAdjuster::extract_font_family(family)) {
    family = stem;
  }
  return family;
}

char flag(bool value) { return value ? '1' : '0'; }

}  // namespace

std::string make_docx_font_pair_metric_key(const TextSpan& span, const FontInfo& source, const FontInfo& face,
                                           Script script, int32_t scale) {
  const std::string family = source_family(span, source);
  std::string identity = font::physical_face_id(face);
  if (identity.empty()) identity = face.family;
  const long half_points = std::lround(2.0f * font::FontAdjuster::quantized_docx_font_size(span.style.font_size));
  std::string key = std::to_string(family.size()) + ':' + family + '|' + identity + '|' +
                    std::to_string(static_cast<int>(script)) + '|' + std::to_string(half_points);
  for (bool value : {span.style.bold, span.style.italic, span.style.superscript, span.style.subscript}) {
    key += '|';
    key += flag(value);
  }
  return key + '|' + std::to_string(scale);
}

bool is_docx_flow_metric_eligible_span(const TextSpan& span) {
  if (span.chars.empty() || span.is_ocr || !is_unrotated(span) || span.style.font_family == "Wingdings" ||
      is_boundary_placeholder(span)) {
    return false;
  }
  const bool fraction = std::any_of(span.overlays.begin(), span.overlays.end(),
                                    [](const auto& o) { return o.kind == nimbel::common::kFractionOverlay; });
  return !fraction &&
         std::none_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return !is_visible_code_point(c.code_point); });
}

bool span_has_non_boundary_visible_text(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return c.code_point != 0 && !is_layout_whitespace(c.code_point);
  });
}

bool has_sampled_glyph(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return ::utils::requires_independent_font_glyph(c.code_point) && !is_layout_whitespace(c.code_point) &&
           !::utils::is_east_asia_ambiguous_width_codepoint(c.code_point);
  });
}

float source_glyph_advance(const FontInfo& source, uint32_t cp, int32_t scale) {
  if (!is_visible_code_point(cp) || is_layout_whitespace(cp) || cp == 0xFEFF) return 0.0f;
  const auto metrics = source.char_metrics.find(cp == 0x00AD ? uint32_t{'-'} : cp);
  if (!metrics || !font::is_positive_finite(metrics->advance_72)) return 0.0f;
  return metrics->advance_72 * static_cast<float>(scale > 0 ? scale : 100) / 100.0f;
}

std::optional<Script> strong_span_script(const TextSpan& span) {
  for (const Char& c : span.chars) {
    if (!::utils::requires_independent_font_glyph(c.code_point)) continue;
    const Script script = ::utils::classify_codepoint(c.code_point);
    if (!is_neutral(script)) return script;
  }
  return std::nullopt;
}

Script line_script(const TextLine& line) {
  std::optional<Script> shared;
  for (const TextSpan& span : line.spans) {
    const std::optional<Script> script = strong_span_script(span);
    if (!script) continue;
    if (shared && *shared != *script) return Script::kOther;
    shared = script;
  }
  return shared.value_or(Script::kOther);
}

Script span_script(const TextSpan& span, Script line) {
  if (const std::optional<Script> strong = strong_span_script(span)) return *strong;
  if (!is_neutral(line)) return line;
  for (const Char& c : span.chars) {
    if (::utils::requires_independent_font_glyph(c.code_point)) return ::utils::classify_codepoint(c.code_point);
  }
  return Script::kOther;
}

int32_t sampling_scale(const TextSpan& span) {
  if (span.extracted_horizontal_scale > 0) return span.extracted_horizontal_scale;
  return span.style.horizontal_scale > 0 ? span.style.horizontal_scale : kNaturalHorizontalScale;
}

}  // namespace morvent::common
