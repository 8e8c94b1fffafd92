// OCR runs: spacing from source flow, ink and glyph origins; the ink non-overlap floor.
#include <algorithm>
#include <cmath>
#include <optional>

#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"

namespace font {
namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

// The rises of the finite entries: consecutive finite values (p, v) with v > p.
std::vector<float> rises(const std::vector<float>& series) {
  // The series 10, 15, NaN, 22, 20, 26 gives 5, 7, 6: NaN is passed over, and the fall to 20 adds
  // nothing but becomes the new starting point.
  std::vector<float> result;
  std::optional<float> previous;
  for (float value : series) {
    if (!std::isfinite(value)) continue;
    if (previous && value > *previous) result.push_back(value - *previous);
    previous = value;
  }
  return result;
}

// Median spacing per slot that the ink shows: the gaps between neighbouring glyph boxes, or
// how far their pitch exceeds the mean natural advance, whichever is larger.
double ink_spacing_points(const DocxOcrSegmentMetricEvidence& e) {
  // A copy, since the evidence is const and neighbours are found by sorting on the left edge.
  std::vector<DocxOcrSourceInkExtent> extents = e.ink_extents;
  std::stable_sort(extents.begin(), extents.end(),
                   [](const DocxOcrSourceInkExtent& a, const DocxOcrSourceInkExtent& b) { return a.left < b.left; });
  const double mean = extents.empty() ? 0.0 : e.natural_width / static_cast<double>(extents.size());
  std::vector<double> samples;
  for (std::size_t i = 1; i < extents.size(); ++i) {
    const DocxOcrSourceInkExtent& a = extents[i - 1];
    const DocxOcrSourceInkExtent& b = extents[i];
    const double ink_gap = std::max(0.0, static_cast<double>(b.left) - a.right);
    const double pitch_excess = std::max(0.0, static_cast<double>(b.left) - a.left - mean);
    // With a mean advance of 10, boxes 0..8 and 13..20 give a gap of 5 and a pitch excess of 3, so
    // 5 is taken. If the first box is 0..12 the gap is only 1 and the excess of 3 wins.
    samples.push_back(std::max(ink_gap, pitch_excess));
  }
  if (samples.empty()) return 0.0;
  // With an even count the smaller middle value is used: four samples pick index 1 of the sorted
  // order.
  const std::size_t lower_median = (samples.size() - 1) / 2;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(lower_median), samples.end());
  return samples[lower_median];
}

// floor((width - natural) x 20 / slots) twips, or no cap for a width that is not positive.
std::optional<int64_t> spacing_cap(double width, double natural, int32_t slots) {
  // No cap is different from a cap of 0, which would forbid any widening. A cap can be negative:
  // width 90, natural 100 and 10 slots give -1 point, or -20 twips.
  if (!is_positive_finite(width) || !is_positive_finite(natural) || slots <= 0) return std::nullopt;
  return FontCompensationPolicy::quantize_spacing_twips((width - natural) / slots);
}

void apply_cap(int64_t& candidate, std::optional<int64_t> cap) {
  if (cap) candidate = std::min(candidate, *cap);
}

}  // namespace

DocxOcrSegmentMetrics FontCompensationPolicy::natural_docx_ocr_metrics() { return {100, 0}; }

// Leaves the scale at 100 and chooses only the spacing. The source flow width gives a base, the
// ink may replace it, and then the ink width and the available width can only lower it, apart from
// the lift to 0 for trailing punctuation or space. The order of these steps decides which limit
// wins.
DocxOcrSegmentMetrics FontCompensationPolicy::resolve_docx_ocr_segment_metrics(const DocxOcrSegmentMetricEvidence& e) {
  const double source = e.source_flow_width;
  const double natural = e.natural_width;
  const int32_t slots = e.slot_count;
  int64_t base = 0;
  if (is_positive_finite(source) && is_positive_finite(natural) && slots > 0) {
    base = quantize_spacing_twips((source - natural) / slots);
  }
  const bool proven = base >= 1 && source_advances_prove_expanded_tracking(e.source_origins, natural, slots);
  int64_t ink = 0;
  if (slots > 0 && source > natural && source > 0.0) {
    const double per_slot = (source - natural) / slots;
    // The ink can't claim more than the flow width offers: source 110, natural 100 and 10 slots
    // allow 1 point per slot, so ink spacing of 0.6 gives 12 twips and ink spacing of 3 gives 20.
    if (per_slot > 0.0) ink = std::max<int64_t>(0, quantize_spacing_twips(std::min(ink_spacing_points(e), per_slot)));
  }
  // A widening that the glyph origins don't prove is replaced by what the ink shows. Zero or
  // negative spacing is kept without proof.
  int64_t candidate = proven || base <= 0 ? base : ink;
  if (e.ink_extension >= 0.0 && std::isfinite(e.ink_extension)) {
    apply_cap(candidate, spacing_cap(e.source_ink_width + e.ink_extension, natural, slots));
  } else {
    apply_cap(candidate, spacing_cap(e.source_ink_width, natural, slots));
    // Trailing punctuation or space cancels condensing at this point. The available-width cap
    // follows, so it can still make the result negative.
    if (e.ends_with_punctuation_or_space) candidate = std::max<int64_t>(candidate, 0);
  }
  apply_cap(candidate, spacing_cap(e.available_width, natural, slots));
  if (e.condense_only_unless_proven && !proven) candidate = std::min<int64_t>(candidate, 0);
  return {100, candidate};
}

int64_t FontCompensationPolicy::resolve_ocr_source_line_spacing_twips(double source_width, double natural_width,
                                                                      int32_t slot_count) {
  if (!is_positive_finite(source_width) || !is_positive_finite(natural_width) || slot_count < 1) return 0;
  return quantize_spacing_twips((source_width - natural_width) / slot_count);
}

// Each forward step must exceed the mean natural advance, and at least two steps are required. For
// natural width 100 and 10 slots, steps 11 and 12 are proof, while 11 and 10 aren't.
bool FontCompensationPolicy::source_advances_prove_expanded_tracking(const std::vector<float>& origins,
                                                                     double natural_width, int32_t slot_count) {
  const std::vector<float> steps = rises(origins);
  if (steps.size() < 2 || !is_positive_finite(natural_width) || slot_count <= 0) return false;
  const double natural_advance = natural_width / slot_count;
  return std::all_of(steps.begin(), steps.end(), [natural_advance](float step) { return step > natural_advance; });
}

bool FontCompensationPolicy::has_stable_ocr_inline_advance_series(const std::vector<float>& series) {
  return rises(series).size() >= 2;
}

// Lays the glyphs out at their natural advances and finds how far they can be condensed before
// neighbouring visible ink overlaps. Each visible pair gives a bound of zero or less, and the one
// nearest zero holds for the run. Unusable geometry or ink that already overlaps returns 0, which
// permits no condensing.
int64_t FontCompensationPolicy::resolve_docx_ocr_nonoverlap_spacing_floor_twips(
    const std::vector<DocxOcrGlyphGeometry>& glyphs) {
  double pen = 0.0;
  std::optional<std::size_t> previous;  // index of the last visible glyph
  double previous_ink_right = 0.0;      // its ink right edge on the line
  std::optional<int64_t> floor;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const DocxOcrGlyphGeometry& glyph = glyphs[i];
    // Written as a negated comparison so that NaN is refused along with negative advances.
    if (!(glyph.natural_advance >= 0.0) || !std::isfinite(glyph.natural_advance)) return 0;
    if (glyph.visible) {
      if (!glyph.ink_valid || !std::isfinite(glyph.ink_left) || !std::isfinite(glyph.ink_right) ||
          !(glyph.ink_left < glyph.ink_right)) {
        return 0;
      }
      if (previous) {
        const double gap = pen + glyph.ink_left - previous_ink_right;
        if (gap < 0.0) return 0;
        // The gap is shared by all slots between the two glyphs, invisible ones included: 1.5
        // points over 2 slots give -15. ceil() rounds towards zero, so -6.6 becomes -6; -7 would
        // take more than the gap.
        const double bound = std::ceil(-kTwipsPerPoint * gap / static_cast<double>(i - *previous));
        // Tested before the casts below, because converting a double outside the int64_t range is
        // undefined.
        if (bound <= -kInt64Limit) return std::numeric_limits<int64_t>::min();
        floor = std::max(floor.value_or(static_cast<int64_t>(bound)), static_cast<int64_t>(bound));
      }
      previous = i;
      previous_ink_right = pen + glyph.ink_right;
    }
    pen += glyph.natural_advance;
  }
  return floor ? std::min<int64_t>(*floor, 0) : 0;
}

// With a computed -30 and a floor of -15 the result is -15. The floor calculated above is never
// positive, so it leaves widening unchanged.
int64_t FontCompensationPolicy::resolve_docx_ocr_run_spacing_twips(int64_t computed_twips, int64_t floor_twips,
                                                                   bool enforce_floor) {
  return enforce_floor ? std::max(computed_twips, floor_twips) : computed_twips;
}

}  // namespace font
