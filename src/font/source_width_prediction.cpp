// The width a PDF span had in the source, from its font's declared advances or from where its
// glyphs sit on the page. A width that cannot be predicted is 0, never a partial sum.
#include <cmath>
#include <optional>
#include <vector>

#include "font/font_adjuster.h"
#include "font/positive_finite.h"
#include "font/thread_scratch.h"
#include "font/word_width_terms.h"

namespace font {
namespace {

using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

// The size the span was drawn at: as extracted, else its style's.
float source_size(const TextSpan& span) {
  return is_positive_finite(span.extracted_font_size) ? span.extracted_font_size : span.style.font_size;
}

float source_scale_factor(const TextSpan& span) {
  int32_t scale = 100;
  if (span.extracted_horizontal_scale >= 1) {
    scale = span.extracted_horizontal_scale;
  } else if (span.style.horizontal_scale >= 1) {
    scale = span.style.horizontal_scale;
  }
  return static_cast<float>(scale) / 100.0f;
}

// The first character of a source glyph: characters cut from one glyph share its group index.
bool is_glyph_start(const std::vector<Char>& chars, std::size_t i) {
  return i == 0 || chars[i].char_group < 0 || chars[i].char_group != chars[i - 1].char_group;
}

bool is_space(uint32_t cp) { return is_blank(cp) || cp == 0x200B; }

// The advance at 72 pt the font declares for the code point, when positive and finite.
std::optional<float> declared_advance_72(const FontInfo& font, uint32_t cp) {
  const std::optional<float> advance = font.char_metrics.advance_72(measured_code_point(cp));
  if (!advance || !is_positive_finite(*advance)) return std::nullopt;
  return advance;
}

// The sum of the declared advances at 72 pt of the code points, in order, read under one lock;
// empty when one of them has none.
std::optional<float> declared_advances_72(const FontInfo& font, const std::vector<uint32_t>& code_points) {
  float sum = 0.0f;
  std::size_t read = 0;
  bool valid = true;
  font.char_metrics.read_each(code_points, [](uint32_t cp) { return cp; },
                              [&](const nimbel::common::CharMetrics& metrics) {
                                valid = valid && is_positive_finite(metrics.advance_72);
                                sum += metrics.advance_72;
                                ++read;
                              });
  if (!valid || read != code_points.size()) return std::nullopt;
  return sum;
}

struct NominalWidthCodePoints;  // names the code point list of nominal_width

float nominal_width(const TextSpan& span, const FontInfo& font, bool skip_spaces) {
  const float size = source_size(span);
  if (span.chars.empty() || !(size > 0.0f)) return 0.0f;
  const std::size_t end = end_without_trailing_blanks(span.chars);
  // Reused per thread, as this runs for every source width; nothing below comes back here.
  std::vector<uint32_t>& code_points = thread_scratch<std::vector<uint32_t>, NominalWidthCodePoints>();
  code_points.clear();
  for (std::size_t i = 0; i < end; ++i) {
    const uint32_t cp = span.chars[i].code_point;
    if (!is_glyph_start(span.chars, i) || is_line_control(cp) || (skip_spaces && is_space(cp))) continue;
    code_points.push_back(measured_code_point(cp));
  }
  if (code_points.empty()) return 0.0f;
  const std::optional<float> sum = declared_advances_72(font, code_points);
  return sum ? size * *sum / 72.0f : 0.0f;
}

// The origin of the next glyph to the right, as the distance from `from`'s origin.
std::optional<float> next_origin_step(const TextSpan& span, std::size_t from, std::size_t end, bool skip_spaces) {
  for (std::size_t j = from + 1; j < end; ++j) {
    const uint32_t cp = span.chars[j].code_point;
    if (!is_glyph_start(span.chars, j) || (skip_spaces ? cp == 0 : is_line_control(cp))) continue;
    const float step = span.chars[j].origin.x - span.chars[from].origin.x;
    if (is_positive_finite(step)) return step;
    return std::nullopt;
  }
  return std::nullopt;
}

// The width glyph `i` occupies: up to the next origin, else its declared advance, its ink end,
// its box; empty when none is known.
std::optional<float> measured_glyph_width(const TextSpan& span, const FontInfo& font, std::size_t i, std::size_t end,
                                          bool skip_spaces) {
  const Char& glyph = span.chars[i];
  const bool origin_known = std::isfinite(glyph.origin.x);
  if (skip_spaces || (origin_known && i + 1 < end)) {
    if (const std::optional<float> step = next_origin_step(span, i, end, skip_spaces)) return step;
  }
  if (const std::optional<float> advance = declared_advance_72(font, glyph.code_point)) {
    return *advance * source_size(span) / 72.0f * source_scale_factor(span);
  }
  if (!glyph.box.valid()) return std::nullopt;
  const float ink_end = glyph.box.right - glyph.origin.x;
  if (origin_known && is_positive_finite(ink_end)) return ink_end;
  return glyph.box.right - glyph.box.left;
}

float measured_width(const TextSpan& span, const FontInfo& font, bool skip_spaces) {
  if (span.chars.empty() || !(source_size(span) > 0.0f)) return 0.0f;
  const std::size_t end = skip_spaces ? span.chars.size() : end_without_trailing_blanks(span.chars);
  float sum = 0.0f;
  int counted = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const uint32_t cp = span.chars[i].code_point;
    if (!is_glyph_start(span.chars, i) || is_line_control(cp) || (skip_spaces && is_space(cp))) continue;
    const std::optional<float> width = measured_glyph_width(span, font, i, end, skip_spaces);
    if (!width) return 0.0f;
    sum += *width;
    ++counted;
  }
  return counted == 0 ? 0.0f : sum;
}

}  // namespace

float FontAdjuster::predict_pdf_source_nominal_glyph_width(const TextSpan& span, const FontInfo& font) {
  return nominal_width(span, font, false);
}

float FontAdjuster::predict_pdf_source_nominal_non_space_glyph_width(const TextSpan& span, const FontInfo& font) {
  return nominal_width(span, font, true);
}

float FontAdjuster::predict_pdf_source_nominal_glyph_advance(uint32_t code_point, float size, const FontInfo& font) {
  const std::optional<float> advance = declared_advance_72(font, code_point);
  if (!is_positive_finite(size) || !advance) return 0.0f;
  return *advance * size / 72.0f;
}

float FontAdjuster::predict_pdf_source_glyph_width(const TextSpan& span, const FontInfo& font) {
  return measured_width(span, font, false);
}

float FontAdjuster::predict_pdf_source_non_space_glyph_width(const TextSpan& span, const FontInfo& font) {
  return measured_width(span, font, true);
}

}  // namespace font
