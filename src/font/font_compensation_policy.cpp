/*
 * Calculates horizontal scales in percent and character spacing in points or twips from measured
 * source widths and natural font widths. The quantising and projecting helpers do the rounding and
 * clamping, and the solvers build on them. No state is kept between calls. Input that can't be
 * used gives a neutral or fallback result instead of an error, and several results carry a flag
 * that tells the two apart.
 */
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"

#include <algorithm>
#include <cmath>

namespace font {
namespace {

// Percent. Also the answer wherever a scale is missing, not finite or outside the permitted range.
constexpr int32_t kNaturalScale = 100;
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
// Twips are floored; a product this close below a whole twip is float noise of a value that was
// made from whole twips (7 twips are 0.35f points, 6.9999999 twips again), so it counts whole.
constexpr double kTwipNoise = 1e-3;

// floor of a finite product, saturating at the 64-bit limits.
int64_t floored_twips(double product) {
  // Rounds down for negative values too: 6.5 gives 6 and -6.5 gives -7, so rounding never makes
  // the text wider than asked.
  const double floored = std::floor(product + kTwipNoise);
  // Compared as doubles before the cast, which is undefined for values outside the int64_t range.
  // This also handles infinities.
  if (floored >= kInt64Limit) return std::numeric_limits<int64_t>::max();
  if (floored <= -kInt64Limit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(floored);
}

// A rounded value clamped to the serialisable range: 0 or less gives the minimum.
int32_t clamp_rounded_scale(double rounded) {
  if (rounded <= 0.0) return FontCompensationPolicy::SERIALIZED_SCALE_MIN;
  if (rounded > FontCompensationPolicy::SERIALIZED_SCALE_MAX) return FontCompensationPolicy::SERIALIZED_SCALE_MAX;
  return static_cast<int32_t>(rounded);
}

// std::clamp() passes NaN through, so callers must rule it out first, as quantize_scale() does.
int32_t saturating_int32(double value) {
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

}  // namespace

// Halves round away from zero, so 99.5 gives 100. The result isn't limited to the serialisable
// range, unlike that of project_serialized_scale().
int32_t FontCompensationPolicy::quantize_scale(double ratio_percent) {
  if (!std::isfinite(ratio_percent)) return kNaturalScale;
  return saturating_int32(std::round(ratio_percent));
}

// Takes the list by value because it's filtered and reordered here. Entries that aren't positive
// and finite don't count, and an empty remainder gives 100.
int32_t FontCompensationPolicy::quantized_median_scale(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !is_positive_finite(v); }),
               values.end());
  if (values.empty()) return kNaturalScale;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  double median = values[middle];
  if (values.size() % 2 == 0) {
    // After nth_element() nothing before `middle` is larger than the value there, so the largest
    // of that part is the other middle value. For 90, 110, 100, 120 the two are 110 and 100, and
    // the median is 105.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    median = (lower + median) / 2.0;
  }
  return quantize_scale(median);
}

int32_t FontCompensationPolicy::project_serialized_scale(double percent) {
  if (!std::isfinite(percent)) return kNaturalScale;
  return clamp_rounded_scale(std::round(percent));
}

int32_t FontCompensationPolicy::project_serialized_scale_inward(double percent) {
  if (!std::isfinite(percent)) return kNaturalScale;
  // The largest whole percent strictly below the input: 97.4 gives 97, but 97.0 gives 96.
  return clamp_rounded_scale(std::ceil(percent) - 1.0);
}

bool FontCompensationPolicy::is_serializable_scale(int32_t scale) {
  return scale >= SERIALIZED_SCALE_MIN && scale <= SERIALIZED_SCALE_MAX;
}

bool FontCompensationPolicy::same_source_horizontal_scale(int32_t a, int32_t b) {
  // Zero and negative scales stand for 100, so 0 and 100 compare equal.
  return (a <= 0 ? kNaturalScale : a) == (b <= 0 ? kNaturalScale : b);
}

int32_t FontCompensationPolicy::resolve_numbering_scale(int32_t scale) {
  // An out-of-range scale is replaced by 100, not moved to the nearest limit as
  // project_serialized_scale() would do.
  return is_serializable_scale(scale) ? scale : kNaturalScale;
}

// Fits the width with a whole-percent scale first and spreads what rounding left over the slots.
// Source 401, natural 400 and 2 slots give 100.25, so scale 100, and the remaining 1 point becomes
// 0.5 point or 10 twips per slot. The early returns carry the projected fallback scale.
LegacyMetricSolution FontCompensationPolicy::solve_legacy_metrics(float source_width, float natural_width,
                                                                  int32_t fallback_scale, int32_t slot_count,
                                                                  float /*unused*/) {
  LegacyMetricSolution solution;
  solution.horizontal_scale = project_serialized_scale(fallback_scale);
  if (!is_positive_finite(source_width) || !is_positive_finite(natural_width) || slot_count <= 0) return solution;
  const int32_t scale = project_serialized_scale(static_cast<double>(source_width) / natural_width * 100.0);
  const double spacing =
      (static_cast<double>(source_width) - scale * static_cast<double>(natural_width) / 100.0) / slot_count;
  if (!std::isfinite(spacing)) return solution;
  return {scale, spacing_points(quantize_spacing_twips(spacing)), true};
}

float FontCompensationPolicy::exact_spacing(float points) { return std::isfinite(points) ? points : 0.0f; }

int64_t FontCompensationPolicy::quantize_spacing_twips(double points) {
  // Only the input is tested, so a finite value whose product overflows saturates at the 64-bit
  // limit. floor_spacing_twips() tests the product and returns 0 in that case.
  if (!std::isfinite(points)) return 0;
  return floored_twips(points * kTwipsPerPoint);
}

int64_t FontCompensationPolicy::floor_spacing_twips(double points) {
  const double product = points * kTwipsPerPoint;
  if (!std::isfinite(product)) return 0;
  return floored_twips(product);
}

float FontCompensationPolicy::spacing_points(int64_t twips) {
  return static_cast<float>(static_cast<double>(twips) / kTwipsPerPoint);
}

DocxFlowLineMetrics FontCompensationPolicy::resolve_docx_flow_line_metrics(const DocxFlowLineMetricEvidence& e) {
  // Carries the fallback scale exactly as given, whereas the returns further down use one
  // projected to the serialisable range.
  const DocxFlowLineMetrics fallback{e.fallback_scale, 0.0f};
  if (e.source_width <= 0.0f || e.natural_width <= 0.0f || e.slot_count <= 0) return fallback;
  int32_t scale = project_serialized_scale(e.fallback_scale);
  // The scale may come from a different pair of widths than the line itself. If that pair is
  // unusable, the projected fallback scale stays.
  if (e.scale_source_width > 0.0f && !std::isinf(e.scale_source_width) && is_positive_finite(e.scale_natural_width)) {
    const double ratio = static_cast<double>(e.scale_source_width) / e.scale_natural_width * 100.0;
    if (std::isfinite(ratio)) scale = project_serialized_scale(ratio);
  }
  const double factor = scale / 100.0;
  if (!is_positive_finite(e.natural_width * factor)) return fallback;
  if (e.scale_only) return {scale, 0.0f};
  double remaining = e.source_width - e.natural_width * factor;
  int32_t slots = e.slot_count;
  // Fixed slots get no spacing, so only the free part of the line counts. With 10 slots, 4 of them
  // fixed, a free source width of 66 and a scaled natural width of 60, the 6 free slots get 1
  // point each.
  if (e.fixed_slot_count > 0) {
    slots = e.slot_count - e.fixed_slot_count;
    if (slots <= 0) return {scale, 0.0f};
    remaining = e.free_source_width - factor * e.free_natural_width;
  }
  const double spacing = remaining / slots;
  return {scale, std::isfinite(spacing) ? static_cast<float>(spacing) : 0.0f};
}

// Leaves the glyphs unscaled: width 110 against 100 over 10 slots gives 1 point of spacing and a
// ratio of 1.1. Unusable input returns the caller's fallback spacing with the flag false.
DocxFlowLineSpacing FontCompensationPolicy::resolve_docx_flow_line_spacing(const DocxFlowLineSpacingEvidence& e) {
  const DocxFlowLineSpacing invalid{e.fallback_spacing, 1.0f, false};
  if (!is_positive_finite(e.source_width) || !is_positive_finite(e.natural_width) || e.slot_count <= 0) return invalid;
  const float spacing = (e.source_width - e.natural_width) / static_cast<float>(e.slot_count);
  if (!std::isfinite(spacing)) return invalid;
  const float ratio = e.source_width / e.natural_width;
  return {spacing, is_positive_finite(ratio) ? ratio : 1.0f, true};
}

DocxFlowLineSpacing FontCompensationPolicy::resolve_docx_word_gap_spacing(const DocxWordGapSpacingEvidence& e) {
  if (!is_positive_finite(e.source_gap_width) || !is_positive_finite(e.natural_space_width)) return {0.0f, 1.0f, false};
  float gap = e.source_gap_width;
  if (std::isfinite(e.gap_inset)) {
    const float inset_gap = gap - e.gap_inset;
    // The inset applies only while it leaves a positive gap. With a gap of 5 and a space of 3, an
    // inset of 1 gives spacing 1, but an inset of 6 is ignored and gives 2.
    if (inset_gap > 0.0f && !std::isinf(inset_gap)) gap = inset_gap;
  }
  const float spacing = gap - e.natural_space_width;
  return {std::isfinite(spacing) ? spacing : 0.0f, 1.0f, true};
}

// Tries three ends in a fixed order and records which one was used as 1, 2 or 3. Each must lie
// beyond the start, so a valid extent has a positive width. With start 10, explicit end 12, cursor
// origin 15 and advance 4, the explicit end lies before the cursor and is refused; the result ends
// at 19 with source 2.
SourceCursorExtent FontCompensationPolicy::resolve_source_cursor_extent(const SourceCursorExtentEvidence& e) {
  if (!std::isfinite(e.start)) return {};
  const auto result = [&e](float end, int32_t source) { return SourceCursorExtent{end, end - e.start, source, true}; };
  if (std::isfinite(e.explicit_end) && e.explicit_end > e.start &&
      (!std::isfinite(e.cursor_origin) || e.explicit_end > e.cursor_origin)) {
    return result(e.explicit_end, 1);
  }
  if (std::isfinite(e.cursor_origin) && is_positive_finite(e.cursor_advance)) {
    const float end = e.cursor_origin + e.cursor_advance;
    // Two finite floats can add up to infinity, so the sum is checked again.
    if (std::isfinite(end) && end > e.start) return result(end, 2);
  }
  if (std::isfinite(e.fallback_end) && e.fallback_end > e.start) return result(e.fallback_end, 3);
  return {};
}

}  // namespace font
