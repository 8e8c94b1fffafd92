// Tracking of runs and lines: surplus distribution, word-gap tracking, tracking written as a
// scale, one spacing for a whole line, and the limits a run of glyphs is written within.
#include <algorithm>
#include <cmath>
#include <optional>

#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"

namespace font {
namespace {

constexpr double kTightSpacingShare = 0.025;  // of the font size: tighter spacing becomes scale
constexpr int32_t kScaleFloor = 32;           // a scale made from tracking stays above this
constexpr double kTwipRoundingSlack = 1e-6;   // keeps a whole twip whole after floating-point sums
constexpr double kOverlapSpacingShare = 0.1;  // of the font size: tighter spacing overlaps glyphs
constexpr int64_t kUniformLineSlackTwips = 40;
constexpr int64_t kUniformSpacingSpreadTwips = 3;
constexpr double kUniformSizeSpread = 0.1;  // of the reference font size
// Narrower than a condensed cut of a face (about 80 % of its regular width) a scale reads as
// squeezed letters; the ceiling is the floor's inverse.
constexpr int32_t kReadableScaleMin = 80;
constexpr int32_t kReadableScaleMax = 125;
// Of the font size: a third of a word space (about a quarter of the size), so letters never
// stand as far apart as words.
constexpr double kReadableSpacingShare = 0.08;

int32_t saturating_int32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t spacing_twips32(float points) {
  return saturating_int32(FontCompensationPolicy::quantize_spacing_twips(points));
}

// The whole percent of scale that takes up negative spacing (twips) of at least 2.5 % of the
// size; 0 for looser or positive spacing and for an unmeasured size or advance.
double tight_tracking_step(double spacing_twips, double font_size, double natural_advance) {
  if (spacing_twips >= 0.0 || !is_positive_finite(font_size) || !is_positive_finite(natural_advance)) return 0.0;
  const double spacing = spacing_twips / kTwipsPerPoint;
  if (font_size * kTightSpacingShare > -spacing) return 0.0;
  return std::ceil(-100.0 * spacing / natural_advance);
}

// Spacing of a tenth of the size or tighter runs the glyphs into one another.
bool overlaps_glyphs(const DocxTrackingSerializationEvidence& e) {
  return e.spacing_twips / kTwipsPerPoint <= -kOverlapSpacingShare * e.font_size;
}

// The run narrowed by `step` percent, the rest of its tracking as spacing: kept signed for a
// run that shares its word's step (so the run keeps its width), otherwise only the non-negative
// over-shoot. Below the floor the scale stops at the floor and the rest of the tracking is
// dropped, so glyphs never overlap.
DocxTrackingSerialization scaled_by_step(const DocxTrackingSerializationEvidence& e, double step, bool signed_rest) {
  const double scale = std::max(e.horizontal_scale - step, static_cast<double>(kScaleFloor + 1));
  if (scale >= e.horizontal_scale) return {e.horizontal_scale, 0};
  const double taken = e.natural_advance * (e.horizontal_scale - scale) / 100.0;
  const double exact = (e.spacing_twips / kTwipsPerPoint + taken) * kTwipsPerPoint;
  // A shared step rounds down, so no piece of a word comes out wider than it was fitted.
  const double rest = signed_rest ? std::floor(exact + kTwipRoundingSlack) : std::round(exact);
  const double lowest = signed_rest ? -2147483648.0 : 0.0;
  return {static_cast<int32_t>(scale), static_cast<int32_t>(std::clamp(rest, lowest, 2147483647.0))};
}

// Sizes of the runs differ, but by at most a tenth of the reference size.
bool sizes_differ_slightly(const DocxUniformLineTrackingEvidence& e) {
  if (!(e.reference_font_size > 0.0f)) return false;
  std::optional<float> smallest, largest;
  for (float size : e.font_sizes) {
    if (!is_positive_finite(size)) continue;
    smallest = std::min(smallest.value_or(size), size);
    largest = std::max(largest.value_or(size), size);
  }
  return smallest && *largest > *smallest &&
         *largest - *smallest <= kUniformSizeSpread * static_cast<double>(e.reference_font_size);
}

}  // namespace

DocxTrackingDistributionResult FontCompensationPolicy::resolve_docx_tracking_distribution(
    const DocxTrackingDistributionEvidence& e) {
  DocxTrackingDistributionResult result;
  for (const DocxTrackingCharacterEvidence& c : e.characters) result.spacing_twips.push_back(c.spacing_twips);
  result.adjusted.assign(e.characters.size(), false);
  // The spacing of the last tracked character falls after the line's last glyph.
  std::optional<std::size_t> excluded;
  for (std::size_t i = 0; i < e.characters.size(); ++i) {
    if (e.characters[i].tracked) excluded = i;
  }
  std::vector<std::size_t> eligible;
  for (std::size_t i = 0; i < e.characters.size(); ++i) {
    if (e.characters[i].receives_surplus && excluded != i) eligible.push_back(i);
  }
  if (eligible.empty()) return result;
  const auto count = static_cast<int64_t>(eligible.size());
  const int64_t surplus = e.surplus_twips;
  int64_t share = surplus / count;
  if (share * count > surplus) --share;  // floor, also for a negative surplus
  int64_t rest = surplus - count * share;
  for (std::size_t i : eligible) {
    const int64_t add = rest > 0 ? share + 1 : share;
    if (rest > 0) --rest;
    result.spacing_twips[i] = saturating_int32(result.spacing_twips[i] + add);
    result.adjusted[i] = true;
  }
  result.exact = rest == 0;
  return result;
}

DocxWordGapTrackingResult FontCompensationPolicy::resolve_docx_word_gap_tracking(const DocxWordGapTrackingEvidence& e) {
  DocxWordGapTrackingResult result;
  const int32_t base = spacing_twips32(e.spacing_points);
  bool any_gap = false;
  for (const DocxWordGapTrackingCharacterEvidence& c : e.characters) {
    any_gap = any_gap || c.word_gap;
    result.spacing_twips.push_back(c.word_gap && c.has_gap_spacing ? spacing_twips32(c.gap_spacing_points) : base);
  }
  if (e.keep_all) {
    result.apply = true;
    return result;
  }
  result.apply = any_gap && e.gaps_only;
  if (!result.apply) return result;
  for (std::size_t i = 0; i < e.characters.size(); ++i) {
    if (!e.characters[i].word_gap) result.spacing_twips[i] = 0;
  }
  return result;
}

DocxTrackingSerialization FontCompensationPolicy::resolve_docx_tracking_serialization(
    const DocxTrackingSerializationEvidence& e) {
  const double step = tight_tracking_step(e.spacing_twips, e.font_size, e.natural_advance);
  const bool below_floor = e.horizontal_scale - step <= kScaleFloor;
  if (step <= 0.0 || (below_floor && !overlaps_glyphs(e))) return {e.horizontal_scale, e.spacing_twips};
  return scaled_by_step(e, step, false);
}

std::vector<DocxTrackingSerialization> FontCompensationPolicy::resolve_docx_word_tracking_serialization(
    const std::vector<DocxWordTrackingRunEvidence>& runs) {
  std::vector<bool> alone(runs.size(), false);
  double characters = 0.0, spacing = 0.0, size = 0.0, advance = 0.0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const DocxTrackingSerializationEvidence& run = runs[i].run;
    alone[i] = overlaps_glyphs(run);
    if (alone[i] || runs[i].character_count <= 0 || !is_positive_finite(run.font_size) ||
        !is_positive_finite(run.natural_advance)) {
      continue;
    }
    const double n = runs[i].character_count;
    characters += n;
    spacing += run.spacing_twips * n;
    size += run.font_size * n;
    advance += run.natural_advance * n;
  }
  const double step = characters > 0.0
                          ? tight_tracking_step(spacing / characters, size / characters, advance / characters)
                          : 0.0;
  std::vector<DocxTrackingSerialization> result;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const DocxTrackingSerializationEvidence& run = runs[i].run;
    const bool shares = step > 0.0 && !alone[i] && is_positive_finite(run.natural_advance) &&
                        run.horizontal_scale - step > kScaleFloor;
    if (shares) {
      result.push_back(scaled_by_step(run, step, true));
    } else if (step > 0.0 || alone[i]) {
      result.push_back(resolve_docx_tracking_serialization(run));
    } else {
      result.push_back({run.horizontal_scale, run.spacing_twips});
    }
  }
  return result;
}

DocxTrackingSerialization FontCompensationPolicy::limit_docx_run_distortion(const DocxTrackingSerialization& run,
                                                                            float font_size, int32_t source_scale) {
  const int64_t source = source_scale > 0 ? source_scale : 100;
  const auto lowest = static_cast<int32_t>(std::clamp<int64_t>((source * kReadableScaleMin + 99) / 100,
                                                               SERIALIZED_SCALE_MIN, SERIALIZED_SCALE_MAX));
  const auto highest = static_cast<int32_t>(std::clamp<int64_t>(source * kReadableScaleMax / 100, lowest,
                                                                SERIALIZED_SCALE_MAX));
  DocxTrackingSerialization limited = run;
  limited.horizontal_scale = std::clamp(run.horizontal_scale, lowest, highest);
  if (!is_positive_finite(font_size)) return limited;
  const auto cap = static_cast<int32_t>(std::floor(kReadableSpacingShare * font_size * kTwipsPerPoint));
  limited.spacing_twips = std::clamp(run.spacing_twips, -cap, cap);
  return limited;
}

DocxUniformLineTracking FontCompensationPolicy::resolve_docx_uniform_line_tracking(
    const DocxUniformLineTrackingEvidence& e) {
  if (static_cast<int64_t>(e.natural_twips) < static_cast<int64_t>(e.target_twips) - kUniformLineSlackTwips) return {};
  std::optional<int64_t> lowest, highest;
  int64_t spans = 0, characters = 0;
  double weighted = 0.0;
  for (const DocxTrackingSpanEvidence& span : e.spans) {
    if (span.character_count <= 0) continue;
    const int64_t twips = quantize_spacing_twips(span.spacing_points);
    lowest = std::min(lowest.value_or(twips), twips);
    highest = std::max(highest.value_or(twips), twips);
    ++spans;
    characters += span.character_count;
    weighted += static_cast<double>(span.spacing_points) * kTwipsPerPoint * span.character_count;
  }
  if (spans < 2 || characters <= 0 || *lowest < 1) return {};
  if (*highest - *lowest > kUniformSpacingSpreadTwips && !sizes_differ_slightly(e)) return {};
  const double mean = std::floor(weighted / static_cast<double>(characters));
  return {std::isfinite(mean) ? static_cast<float>(mean / kTwipsPerPoint) : 0.0f, true};
}

}  // namespace font
