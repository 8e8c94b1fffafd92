/*
 * Builds Word's box for a line from the font plans frozen on its spans, and measures the source
 * line it is compared with. Span boxes in points are merged, rounded to twips, given a height by
 * the paragraph's line rule and split around the baseline. The source side reads glyph origins and
 * boxes, and the ink-top shift brings both sides together. Where a plan or metric cannot be used,
 * the bool and optional resolvers give no result, and the float ones move to a fallback or zero.
 */
#include "analysis/page_layout/docx/docx_line_box_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/geometry/line_advance.h"
#include "analysis/paragraphs/dominant_line_height.h"
#include "model/text_code_points.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::ResolvedFontPlanSnapshot;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

bool positive_finite(double value) { return value > 0.0 && std::isfinite(value); }

bool is_inkless(uint32_t cp) { return utils::is_blank_code_point(cp, utils::BlankSet::kInklessBlanks); }

// The ink test of the frozen ink ascent: a zero-width no-break space counts as ink there.
bool is_inkless_but_bom(uint32_t cp) { return cp != 0xFEFF && is_inkless(cp); }

// Nearest 32-bit integer, halves away from zero; none out of range.
std::optional<int32_t> round_int32(double value) {
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);
  if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(rounded);
}

// Nearest 64-bit integer, halves away from zero, in extended precision; none when not finite
// or out of range.
std::optional<int64_t> round_int64(long double value) {
  const long double rounded = std::roundl(value);
  // The upper test is `>=` because the largest 64-bit integer rounds up to 2^63 where long double
  // is no wider than double, and 2^63 does not fit.
  if (!std::isfinite(static_cast<double>(rounded)) ||
      rounded < static_cast<long double>(std::numeric_limits<int64_t>::min()) ||
      rounded >= static_cast<long double>(std::numeric_limits<int64_t>::max())) {
    return std::nullopt;
  }
  return static_cast<int64_t>(rounded);
}

std::optional<int64_t> twips_of(long double points) { return round_int64(points * 20.0L); }

// The frozen plan was measured for exactly this style.
bool plan_matches_style(const TextSpan& span) {
  const ResolvedFontPlanSnapshot& plan = span.font_plan;
  const auto& style = span.style;
  if (!plan.present || !plan.finalised || !plan.measured_face_verified) return false;
  if (plan.physical_id.empty() || plan.measured_family.empty() || plan.measured_family != style.font_family) {
    return false;
  }
  // Comparing in the plan's integer units hides float noise: size 10.5 needs 21 half points,
  // spacing -0.25 needs -5 twips and line height 12.6 needs 12600. The horizontal scale must be
  // equal as it stands.
  const auto half_points = round_int32(static_cast<double>(style.font_size) * 2.0);
  const auto spacing = round_int32(static_cast<double>(style.char_spacing) * 20.0);
  const auto size_metric = round_int32(static_cast<double>(style.line_height) * 1000.0);
  return half_points && *half_points == plan.half_points && plan.horizontal_scale == style.horizontal_scale &&
         spacing && *spacing == plan.spacing_twips && size_metric && *size_metric == plan.line_height_milli;
}

bool has_inked_char(const TextSpan& span, bool (*inkless)(uint32_t)) {
  return std::any_of(span.chars.begin(), span.chars.end(), [inkless](const Char& c) { return !inkless(c.code_point); });
}

// Some byte of the text is a visible ASCII character or part of a multi-byte one.
bool has_visible_text(const TextSpan& span) {
  return std::any_of(span.text.begin(), span.text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x21; });
}

// First-line frozen box of a text object, combined over its contentful spans.
bool first_line_frozen_box(const TextObject& text, FrozenWordLineBox& out) {
  if (text.lines.empty()) return false;
  bool any = false;
  for (const TextSpan& span : text.lines.front().spans) {
    if (!is_contentful_span(span)) continue;
    FrozenWordLineBox box;
    // One contentful span without a usable box voids the line, since a box made from the others
    // could be too small.
    if (!resolve_frozen_word_line_box(span, box)) return false;
    // The first box replaces whatever `out` held and later ones grow it, unlike the whole-text
    // overload, which grows the caller's values.
    out.ascent = any ? std::max(out.ascent, box.ascent) : box.ascent;
    out.descent = any ? std::max(out.descent, box.descent) : box.descent;
    any = true;
  }
  return any;
}

// The Word line height (twips) that the paragraph's rule gives a line box of natural height
// `natural`.
std::optional<int64_t> rule_line_twips(const TextObject& text, int64_t natural) {
  const double value = text.line_spacing;
  switch (text.line_spacing_type) {
    case TextLineSpacingType::kSingle:
      return natural;
    case TextLineSpacingType::kMultiple: {
      if (!positive_finite(value)) return std::nullopt;
      // The factor is first rounded to whole 240ths: 1.15 becomes 276, and a natural height of 280
      // twips then gives 280 x 276 / 240 = 322.
      const auto m = round_int64(static_cast<long double>(value) * kWordAutoLineUnits);
      if (!m || *m < 1) return std::nullopt;
      return round_int64(static_cast<long double>(natural) * static_cast<long double>(*m) / kWordAutoLineUnits);
    }
    case TextLineSpacingType::kExact: {
      if (!std::isfinite(value)) return std::nullopt;
      const auto line = twips_of(value);
      // Tiny values are refused along with zero and negative ones: 0.02 points are 0.4 twips and
      // round to 0.
      if (!line || *line < 1) return std::nullopt;
      return line;
    }
  }
  return std::nullopt;
}

}  // namespace

// Ascent and descent are rounded to twips separately before they are added, so the split works on
// the same integers as the sum. With 10 and 3 points under an exact 12, 200 + 60 = 260 meets a
// line of 240, and the offset is 200 - 10 = 190.
bool resolve_first_word_baseline_offset_twips(const TextObject& text, int64_t& out) {
  FrozenWordLineBox box;
  if (!first_line_frozen_box(text, box)) return false;
  const auto ascent = twips_of(box.ascent);
  const auto descent = twips_of(box.descent);
  int64_t natural = 0;
  if (!ascent || !descent || __builtin_add_overflow(*ascent, *descent, &natural) || natural == 0) return false;
  const auto line = rule_line_twips(text, natural);
  if (!line) return false;
  const DocxWordLineBoxExtents extents =
      resolve_docx_word_line_box_extents(text.line_spacing_type, *ascent, *descent, *line);
  if (!extents.resolved) return false;
  out = extents.above;
  return true;
}

namespace {

// The first line's ink ascent in Word: from the baseline offset of its line box, else the
// tallest frozen box of one of its spans, else the measured ink.
std::optional<float> first_line_word_ascent(const TextObject& text) {
  // `text` must have at least one line, because the fallbacks read the front line without a check.
  int64_t offset = 0;
  if (resolve_first_word_baseline_offset_twips(text, offset)) return static_cast<float>(offset) / 20.0f;
  std::optional<float> tallest;
  // Spans without a box are skipped here, so this can succeed where the baseline offset failed on
  // one of them.
  for (const TextSpan& span : text.lines.front().spans) {
    FrozenWordLineBox box;
    if (resolve_frozen_word_line_box(span, box)) tallest = std::max(tallest.value_or(box.ascent), box.ascent);
  }
  if (tallest) return tallest;
  float ink = 0.0f;
  if (resolve_frozen_word_ink_ascent(text.lines.front(), ink)) return ink;
  return std::nullopt;
}

float span_weight(const TextSpan& span) {
  // The stored count wins over the character list; a span with text alone still weighs 1.
  if (span.char_count >= 1) return static_cast<float>(span.char_count);
  if (!span.chars.empty()) return static_cast<float>(span.chars.size());
  return span.text.empty() ? 0.0f : 1.0f;
}

}  // namespace

bool is_contentful_span(const TextSpan& span) {
  return span.char_count > 0 || !span.chars.empty() || !span.text.empty();
}

bool is_ocr_keyed_span(const TextSpan& span) {
  return span.is_ocr || span.source_font != nullptr || span.source_line_id != 0;
}

bool has_ocr_keyed_span(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), is_ocr_keyed_span);
  });
}

bool resolve_frozen_word_line_box(const TextSpan& span, FrozenWordLineBox& out) {
  if (!plan_matches_style(span)) return false;
  const auto& plan = span.font_plan;
  const float a = plan.word_ascent;
  const float d = plan.word_descent;
  const float g = plan.word_line_gap;
  if (!std::isfinite(a) || !std::isfinite(d) || !std::isfinite(g) || a <= 0.0f || d < 0.0f || g < 0.0f) return false;
  // Ascent 10, descent 3 and gap 1 give 10.5 and 3.5, so the two parts add up to the full 14.
  out.ascent = a + g / 2.0f;
  out.descent = d + g / 2.0f;
  return positive_finite(out.ascent) && std::isfinite(out.descent) && out.descent >= 0.0f;
}

bool resolve_frozen_word_line_box(const TextObject& text, FrozenWordLineBox& out) {
  bool any = false;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      if (!is_contentful_span(span)) continue;
      FrozenWordLineBox box;
      if (!resolve_frozen_word_line_box(span, box)) return false;
      out.ascent = std::max(out.ascent, box.ascent);
      out.descent = std::max(out.descent, box.descent);
      any = true;
    }
  }
  return any;
}

bool resolve_frozen_word_ink_ascent(const TextLine& line, float& out) {
  std::optional<float> highest;
  for (const TextSpan& span : line.spans) {
    // Blank spans are passed over, so their plans cannot void the line. A span with text but no
    // characters cannot be tested for ink and is taken as inked.
    const bool considered = has_inked_char(span, is_inkless_but_bom) || (span.chars.empty() && !span.text.empty());
    if (!considered) continue;
    const auto& plan = span.font_plan;
    const float t = plan.ink_top;
    const float b = plan.ink_bottom;
    const float r = span.style.baseline_shift;
    if (!plan.finalised || !plan.measured_face_verified || !std::isfinite(t) || !std::isfinite(b) || !(t > b) ||
        !std::isfinite(r)) {
      return false;
    }
    // The baseline shift moves the ink with its run: a top of 7 raised by 3 counts as 10.
    highest = std::max(highest.value_or(t + r), t + r);
  }
  if (!highest || !positive_finite(*highest)) return false;
  out = *highest;
  return true;
}

bool resolve_visible_line_baseline(const TextLine& line, float& out) {
  std::vector<float> origins;
  for (const TextSpan& span : line.spans) {
    if (is_ocr_keyed_span(span)) continue;
    for (const Char& c : span.chars) {
      // A glyph with neither ascent nor descent counts as unmeasured, and its origin is left out.
      if (!is_inkless(c.code_point) && std::isfinite(c.origin.y) && (c.ascent != 0.0f || c.descent != 0.0f)) {
        origins.push_back(c.origin.y);
      }
    }
  }
  if (origins.empty()) return false;
  // Raised or lowered glyphs in the minority do not move a median: origins 695, 700, 700 and 700
  // give index 2, which is 700.
  const auto middle = origins.begin() + static_cast<std::ptrdiff_t>(origins.size() / 2);
  std::nth_element(origins.begin(), middle, origins.end());
  if (!std::isfinite(*middle)) return false;
  out = *middle;
  return true;
}

float resolve_docx_visible_line_height(const TextLine& line) {
  Rect visible;
  float size = 0.0f;
  for (const TextSpan& span : line.spans) {
    bool visible_char = false;
    for (const Char& c : span.chars) {
      if (is_inkless(c.code_point) || !c.box.valid()) continue;
      visible.union_rect(c.box, false);
      visible_char = true;
    }
    const bool visible_text = has_visible_text(span);
    // The span's own box stands in only when none of its visible characters has a valid one.
    if (visible_text && !visible_char && span.rect.valid()) visible.union_rect(span.rect, false);
    if (!visible_text && !visible_char) continue;
    size = std::max(size, span.style.font_size);
    if (span.style.line_height > 0.0f) size = std::max(size, span.style.line_height);
  }
  return std::max(size, visible.valid() ? visible.height() : 0.0f);
}

DocxWordLineBoxExtents resolve_docx_word_line_box_extents(TextLineSpacingType type, int64_t ascent_twips,
                                                          int64_t descent_twips, int64_t line_twips) {
  int64_t natural = 0;
  if (ascent_twips < 0 || descent_twips < 0 || line_twips <= 0 ||
      __builtin_add_overflow(ascent_twips, descent_twips, &natural) || natural == 0) {
    return {};
  }
  // A multiple line at least as tall as its runs keeps this value, so all its extra height goes
  // below the baseline.
  int64_t above = ascent_twips;
  if (type != TextLineSpacingType::kMultiple) {
    // Floor of half the difference (an arithmetic shift), the odd twip going below.
    above = ascent_twips + ((line_twips - natural) >> 1);
  } else if (line_twips < natural) {
    // Ascent 200 and descent 60 in a line of 130 give 130 x 200 / 260 = 100 above and 30 below.
    // Long double avoids an integer overflow in the product, and the clamp keeps both parts from
    // going negative.
    const long double scaled = static_cast<long double>(line_twips) * ascent_twips / natural;
    above = std::clamp<int64_t>(std::llroundl(scaled), 0, line_twips);
  }
  // The parts add up to the line height exactly, but `below` can be negative under the other
  // rules: ascent 200, descent 10 and a line of 20 give 105 and -85.
  return {above, line_twips - above, true};
}

float resolve_docx_flow_ink_top_shift(const TextObject& text) {
  if (text.lines.empty() || !text.lines.front().rect.valid()) return 0.0f;
  float baseline = 0.0f;
  if (!resolve_visible_line_baseline(text.lines.front(), baseline)) return 0.0f;
  const auto ascent = first_line_word_ascent(text);
  if (!ascent) return 0.0f;
  // With a Word ascent of 12, a baseline at y 100 and a line top at 90, the shift is 12 - 10 = 2.
  // A result of 0 can mean either no shift or nothing to measure.
  const float shift = *ascent - (baseline - text.lines.front().rect.top);
  return std::isfinite(shift) ? shift : 0.0f;
}

float resolve_docx_source_line_advance(const TextObject& text) {
  if (text.lines.size() <= 1) {
    if (text.lines.size() == 1 && text.lines.front().rect.valid()) return std::max(text.lines.front().rect.height(), 1.0f);
    if (text.rect.valid()) return std::max(text.rect.height(), 1.0f);
    return 1.0f;
  }
  // NaN holds the place of a line without a baseline, so the measured ones stay at their own line
  // index for the fit.
  std::vector<double> baselines(text.lines.size(), NAN);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    float baseline = 0.0f;
    if (resolve_visible_line_baseline(text.lines[i], baseline)) baselines[i] = baseline;
  }
  if (const auto slope = utils::least_squares_index_slope(baselines)) {
    // Lines stored from bottom to top give a negative slope, hence the absolute value; a slope of
    // 0 is no pitch and goes on to the box advance.
    const auto advance = static_cast<float>(std::fabs(*slope));
    if (positive_finite(advance)) return advance;
  }
  return utils::resolve_docx_box_line_advance(text);
}

float resolve_docx_auto_line_height(const TextObject& text) {
  // Weights per exactly equal height, in first-seen order.
  std::vector<std::pair<float, float>> weights;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      FrozenWordLineBox box;
      if (!resolve_frozen_word_line_box(span, box)) continue;
      const float height = box.ascent + box.descent;
      const float weight = span_weight(span);
      if (!positive_finite(height) || weight <= 0.0f) continue;
      const auto found = std::find_if(weights.begin(), weights.end(), [height](const auto& w) { return w.first == height; });
      if (found == weights.end()) {
        weights.emplace_back(height, weight);
      } else {
        found->second += weight;
      }
    }
  }
  float winner = 0.0f;
  float best = 0.0f;
  for (const auto& [height, weight] : weights) {
    // Heights of 14 with 30 characters and 16 with 20 give 14; at equal weight the taller height
    // wins, whatever the span order.
    if (weight > best || (weight == best && height > winner)) {
      winner = height;
      best = weight;
    }
  }
  return winner > 0.0f ? winner : utils::resolve_dominant_metric_single_line_height(text);
}

}  // namespace morvent::core
