/*
 * Weighs a paragraph's left edge against its right edge using statistics already held in the run
 * context, which it reads and never changes. One method sets aside the lines that stray on one
 * side only and tests whether the remaining edges become tighter; the other picks an alignment
 * from the stability flags, the dispersion and the margins. The medians, ranges, MADs and
 * stability flags must therefore be computed before either is called.
 */
#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;

// A side-block line deviates by more than N on one side and less than this share of N on the other.
constexpr float kBlockQuietShare = 0.6f;
// Gains whose denominator is not above this count as 0.
constexpr float kGainDenominatorMin = 0.000001f;
// Final side decision: margins closer than this share of side_tie_tol are a tie.
constexpr float kTieShare = 0.8f;

// Relative drop: a spread going from 10 to 4 gains 0.6, and one that grew gives a negative gain.
float gain(float before, float after) { return before > kGainDenominatorMin ? (before - after) / before : 0.0f; }

// Longest run of consecutive line numbers in an ascending list.
std::size_t longest_run(const std::vector<std::size_t>& lines) {
  std::size_t best = 0;
  std::size_t run = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    run = i > 0 && lines[i] == lines[i - 1] + 1 ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

}  // namespace

// The result always equals suppressed; false covers both the early exits and a block that passes
// the two tests at the end.
bool VelAlignUtils::apply_side_block_suppression(RunContext& ctx, bool& suppressed) const {
  suppressed = false;
  if (!ctx.left_stable || !ctx.right_stable) return false;
  const std::size_t n = ctx.line_count;
  const nimbel::common::Rect& c = *ctx.container;
  const float w = ctx.container_width;
  const float deviating = settings_.block_deviation_factor * settings_.justify_range_ratio * w;
  const float quiet = kBlockQuietShare * deviating;
  std::vector<std::size_t> block;
  std::vector<float> kept_lefts, kept_rights;
  for (std::size_t i = 0; i < n; ++i) {
    const float dl = std::fabs(ctx.lefts[i] - ctx.median_left);
    const float dr = std::fabs(ctx.rights[i] - ctx.median_right);
    // With deviating at 10, quiet is 6: offsets 12 and 4 put the line in the block, while 12 and 7
    // keep it, as both edges moved.
    const bool one_sided = (dl > deviating && dr < quiet) || (dl < quiet && dr > deviating);
    // A first-line indent shifts the left edge by design, so that line stays in the kept samples.
    if (one_sided && !(i == 0 && ctx.first_line_indent)) {
      block.push_back(i);
    } else {
      kept_lefts.push_back(ctx.lefts[i]);
      kept_rights.push_back(ctx.rights[i]);
    }
  }
  // The block must be a small, scattered minority. Clamping the run limit at 0 keeps a negative
  // setting from becoming a huge unsigned value.
  if (block.empty() || static_cast<float>(block.size()) / static_cast<float>(n) > settings_.block_share_max ||
      longest_run(block) > static_cast<std::size_t>(std::max(settings_.block_run_max, 0))) {
    return false;
  }
  const std::vector<float> tl = trimmed_sample(std::move(kept_lefts), settings_.trim_ratio);
  const std::vector<float> tr = trimmed_sample(std::move(kept_rights), settings_.trim_ratio);
  const float ml = median_local(tl).value_or(tl.front());
  const float mr = median_local(tr).value_or(tr.front());
  // The better of the range gain and the MAD gain counts, so tightening in one measure is enough.
  const float left_gain = std::max(gain(ctx.range_left, sample_spread(tl)), gain(ctx.mad_left, mad_local(tl, ml)));
  const float right_gain = std::max(gain(ctx.range_right, sample_spread(tr)), gain(ctx.mad_right, mad_local(tr, mr)));
  const bool no_gain = left_gain < settings_.block_gain_min && right_gain < settings_.block_gain_min;
  // These medians still include the block's lines; only the gains use the kept ones.
  const bool tied = std::fabs((c.right - ctx.median_right) - (ctx.median_left - c.left)) / w < settings_.side_tie_tol;
  suppressed = no_gain || tied;
  return suppressed;
}

AlignmentType VelAlignUtils::final_side_decision(RunContext& ctx, float, float) const {
  const nimbel::common::Rect& c = *ctx.container;
  const float w = ctx.container_width;
  const float margin_left = (ctx.median_left - c.left) / w;
  const float margin_right = (c.right - ctx.median_right) / w;
  // Must precede the one-stable-side returns below, which would otherwise answer left or right for
  // these balanced paragraphs.
  if (settings_.center_rescue && ctx.center_stable && w > 0.0f &&
      std::fabs(margin_left - margin_right) <= std::max(settings_.symmetry_tol, settings_.rescue_balance_tol)) {
    const bool ragged_right = ctx.left_stable && !ctx.right_stable &&
                              ctx.range_right >= settings_.rescue_ragged_factor * settings_.right_range_tol;
    const bool ragged_left = ctx.right_stable && !ctx.left_stable &&
                             ctx.range_left >= settings_.rescue_ragged_factor * settings_.left_range_tol;
    if (ragged_right || ragged_left) return AlignmentType::kCenter;
  }
  if (ctx.left_stable && !ctx.right_stable) return AlignmentType::kLeft;
  if (ctx.left_stable) {
    // Positive when the left edge is the more dispersed one, which favours right: 0.7 against 0.2
    // gives 0.5.
    const float s = clamp01_local(dispersion_ratio(ctx.range_left, ctx.mad_left, settings_.left_range_tol,
                                                   settings_.left_mad_tol)) -
                    clamp01_local(dispersion_ratio(ctx.range_right, ctx.mad_right, settings_.right_range_tol,
                                                   settings_.right_mad_tol));
    if (std::fabs(s) >= settings_.side_score_margin) return s > 0.0f ? AlignmentType::kRight : AlignmentType::kLeft;
    // With side_tie_tol at 0.05, margins differing by less than 0.04 of the width are left
    // undecided.
    if (settings_.tie_undetermined && std::fabs(margin_right - margin_left) < kTieShare * settings_.side_tie_tol) {
      return AlignmentType::kUndetermined;
    }
    // The text leans towards the side with the smaller margin; equal margins give left.
    return margin_left > margin_right ? AlignmentType::kRight : AlignmentType::kLeft;
  }
  if (ctx.right_stable) return AlignmentType::kRight;
  if (ctx.center_stable) return AlignmentType::kCenter;
  // Reached only when neither the edges nor the centres are stable.
  return ctx.wide_gap ? AlignmentType::kLeft : AlignmentType::kUndetermined;
}

}  // namespace morvent::utils
