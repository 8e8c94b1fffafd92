#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "font/font_compensation_policy.h"
#include "font/word_target_profile.h"
#include "model/page_object.h"

// Builders for the DOCX flow tests: glyphs on a baseline, runs with frozen font plans, lines
// and text objects.
namespace morvent::testing::docx_flow {

using nimbel::common::Char;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A glyph of `size` on the baseline at x: ascent 0.8 and descent -0.2 of the size, half an em wide.
inline Char glyph_at(char32_t code_point, float x, float baseline, float size) {
  Char c;
  c.code_point = static_cast<uint32_t>(code_point);
  c.origin = {x, baseline};
  c.ascent = 0.8f * size;
  c.descent = -0.2f * size;
  c.box = {x, baseline - 0.8f * size, x + 0.5f * size, baseline + 0.2f * size};
  return c;
}

// A native run of ASCII text from x on the baseline, font size and source size `size`.
inline TextSpan run_at(const std::string& text, float x, float baseline, float size) {
  TextSpan span;
  span.text = text;
  span.style.font_size = size;
  span.extracted_font_size = size;
  for (std::size_t i = 0; i < text.size(); ++i) {
    span.chars.push_back(glyph_at(static_cast<char32_t>(text[i]), x + 0.5f * size * static_cast<float>(i), baseline, size));
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = {x, baseline - 0.8f * size, x + 0.5f * size * static_cast<float>(text.size()), baseline + 0.2f * size};
  return span;
}

// An OCR run cut from the given source line.
inline TextSpan ocr_run_at(const std::string& text, float x, float baseline, float size, uint64_t source_line) {
  TextSpan span = run_at(text, x, baseline, size);
  span.is_ocr = true;
  span.source_line_id = source_line;
  return span;
}

// Word metrics of a frozen plan, in points.
struct PlanMetrics {
  float word_ascent = 9.0f;
  float word_descent = 3.0f;
  float word_line_gap = 0.0f;
  float ink_top = 7.0f;
  float ink_bottom = -2.0f;
};

// Gives the run a finalised, verified plan that matches it; the design metrics equal Word's.
inline void freeze(TextSpan& span, const PlanMetrics& m = {}) {
  if (span.style.font_family.empty()) span.style.font_family = "Liberation Serif";
  auto& plan = span.font_plan;
  plan.present = plan.finalised = plan.measured_face_verified = true;
  plan.hash = "plan";
  plan.physical_id = "face";
  plan.measured_family = span.style.font_family;
  std::vector<uint32_t> code_points;
  for (const Char& c : span.chars) code_points.push_back(c.code_point);
  plan.code_point_hash = font::required_codepoints_hash(code_points);
  plan.spacing_twips = static_cast<int32_t>(font::FontCompensationPolicy::quantize_spacing_twips(span.style.char_spacing));
  plan.half_points = static_cast<int32_t>(std::lround(span.style.font_size * 2.0));
  plan.horizontal_scale = span.style.horizontal_scale;
  plan.line_height_milli = static_cast<int32_t>(std::lround(span.style.line_height * 1000.0));
  plan.word_ascent = plan.ascent = m.word_ascent;
  plan.word_descent = plan.descent = m.word_descent;
  plan.word_line_gap = plan.line_gap = m.word_line_gap;
  plan.ink_top = m.ink_top;
  plan.ink_bottom = m.ink_bottom;
}

inline TextLine line_of(std::vector<TextSpan> spans) {
  TextLine line;
  for (const auto& span : spans) line.rect.union_rect(span.rect, false);
  line.spans = std::move(spans);
  return line;
}

inline TextObject paragraph(std::vector<TextLine> lines, nimbel::common::TextLineSpacingType rule, float value) {
  TextObject text;
  for (const auto& line : lines) text.rect.union_rect(line.rect, false);
  text.lines = std::move(lines);
  text.line_spacing_type = rule;
  text.line_spacing = value;
  return text;
}

inline PageObject text_object(TextObject text) {
  PageObject object(nimbel::common::ObjectType::kParagraph, text.rect, 1.0f, 1);
  *object.get_text() = std::move(text);
  return object;
}

inline PageObject list_object(const Rect& box) {
  return PageObject(nimbel::common::ObjectType::kOrderedList, box, 1.0f, 2);
}

}  // namespace morvent::testing::docx_flow
