#pragma once

#include <string>
#include <tuple>

#include "model/text_model.h"
#include "model/utf8.h"

// Spans for the width and plan tests: one character per code point, each half an em wide on a
// baseline at y 100, every character its own glyph.
namespace font::testing {

inline nimbel::common::TextSpan text_span(const std::u32string& text, float size = 12.0f) {
  nimbel::common::TextSpan span;
  span.style.font_size = size;
  float x = 10.0f;
  for (char32_t cp : text) {
    nimbel::common::Char c;
    c.code_point = static_cast<uint32_t>(cp);
    c.origin = {x, 100.0f};
    c.box = {x, 100.0f - 0.8f * size, x + 0.5f * size, 100.0f + 0.2f * size};
    span.chars.push_back(c);
    morvent::utils::utf8::append(span.text, cp);
    x += 0.5f * size;
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = {10.0f, 100.0f - 0.8f * size, x, 100.0f + 0.2f * size};
  return span;
}

// Every field of a plan, to compare two plans whole.
inline auto plan_fields(const nimbel::common::ResolvedFontPlanSnapshot& p) {
  return std::tie(p.present, p.finalised, p.measured_face_verified, p.profile_id, p.physical_id, p.measured_family,
                  p.code_point_hash, p.hash, p.reason, p.half_points, p.horizontal_scale, p.spacing_twips,
                  p.line_height_milli, p.mean_natural_advance, p.harfbuzz_advance, p.core_text_advance, p.word_ascent,
                  p.word_descent, p.word_line_gap, p.ascent, p.descent, p.line_gap, p.ink_top, p.ink_bottom);
}

}  // namespace font::testing
