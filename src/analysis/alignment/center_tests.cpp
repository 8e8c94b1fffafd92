#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;

// A text nearly as wide as the container may be a little less balanced.
constexpr float kWideGlyphShare = 0.9f;
constexpr float kWideBalanceScale = 1.2f;
// Narrow-tail centre.
constexpr float kTailWideScale = 1.3f;
constexpr float kTailNarrowerShare = 0.8f;
// Short centred last line.
constexpr float kShortLastMarginScale = 1.5f;
constexpr float kShortLastCentreScale = 1.2f;
constexpr float kShortLastNarrow = 0.8f;

// Untrimmed statistics of the head lines [0, count) and which of their edges agree.
struct HeadStats {
  float center = 0.0f;
  bool center_ok = false;
  bool left_ok = false;
  bool right_ok = false;
  bool balanced = false;
};

bool edge_agrees(const std::vector<float>& values, float median, float mad_tol, float range_tol) {
  return VelAlignUtils::mad_local(values, median) <= mad_tol || sample_spread(values) <= range_tol;
}

// Left and right margins (of medians) within symmetry_tol of W, a little more for wide text.
bool margins_balanced(const VelAlignUtils::RunContext& ctx, const AlignSettings& settings, float left, float right) {
  const nimbel::common::Rect& c = *ctx.container;
  const float h = std::fabs((left - c.left) - (c.right - right)) / ctx.container_width;
  return h <= settings.symmetry_tol ||
         (ctx.glyph_width / ctx.container_width >= kWideGlyphShare && h <= kWideBalanceScale * settings.symmetry_tol);
}

HeadStats head_stats(const VelAlignUtils::RunContext& ctx, const AlignSettings& settings, std::size_t count) {
  const auto head = [count](const std::vector<float>& v) {
    return std::vector<float>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count));
  };
  const std::vector<float> lefts = head(ctx.lefts), rights = head(ctx.rights), centers = head(ctx.centers);
  HeadStats s;
  const float left = median_or(lefts, lefts.front());
  const float right = median_or(rights, rights.front());
  s.center = median_or(centers, centers.front());
  s.center_ok = edge_agrees(centers, s.center, settings.center_mad_tol, settings.center_range_tol);
  s.left_ok = edge_agrees(lefts, left, settings.left_mad_tol, settings.left_range_tol);
  s.right_ok = edge_agrees(rights, right, settings.right_mad_tol, settings.right_range_tol);
  s.balanced = margins_balanced(ctx, settings, left, right);
  return s;
}

}  // namespace

bool VelAlignUtils::try_tail_narrow_center(RunContext& ctx, AlignmentType& out) const {
  const std::size_t n = ctx.line_count;
  if (n < 4) return false;
  const std::size_t most = std::min(n - 2, static_cast<std::size_t>(std::max(settings_.max_tail_lines, 0)));
  std::size_t tail = 0;
  while (tail < most && width_share(ctx, n - 1 - tail) < settings_.tail_width_ratio) ++tail;
  if (tail == 0) return false;
  const HeadStats head = head_stats(ctx, settings_, n - tail);
  if (!head.center_ok || (head.left_ok ? !(head.right_ok && head.balanced) : head.right_ok)) return false;
  const nimbel::common::Rect& c = *ctx.container;
  const float w = ctx.container_width;
  const float k = ctx.narrow ? settings_.symmetry_tol : kTailWideScale * settings_.symmetry_tol;
  bool narrower = false;
  for (std::size_t i = n - tail; i < n; ++i) {
    const float margins = std::fabs((ctx.lefts[i] - c.left) - (c.right - ctx.rights[i])) / w;
    if (margins > k || std::fabs(ctx.centers[i] - head.center) / w > k) return false;
    narrower = narrower || ctx.widths[i] < kTailNarrowerShare * ctx.max_width;
  }
  if (!narrower) return false;
  out = AlignmentType::kCenter;
  return true;
}

bool VelAlignUtils::try_short_last_line_center(RunContext& ctx, AlignmentType& out) const {
  const std::size_t n = ctx.line_count;
  if (n < 3 || width_share(ctx, n - 1) >= settings_.short_last_line_ratio) return false;
  const HeadStats head = head_stats(ctx, settings_, n - 1);
  if (!head.center_ok) return false;
  if ((head.left_ok || head.right_ok) && !(head.left_ok && head.right_ok && head.balanced)) return false;
  const nimbel::common::Rect& c = *ctx.container;
  const nimbel::common::Rect& last = ctx.text->lines.back().rect;
  const float w = ctx.container_width;
  const float p = std::fabs((last.left - c.left) - (c.right - last.right)) / w;
  const float q = std::fabs((last.left + last.right) / 2.0f - head.center) / w;
  const float f = ctx.narrow ? kShortLastNarrow : 1.0f;
  if (p > kShortLastMarginScale * settings_.symmetry_tol * f ||
      q > kShortLastCentreScale * settings_.symmetry_tol * f) {
    return false;
  }
  out = AlignmentType::kCenter;
  return true;
}

bool VelAlignUtils::try_symmetric_center(RunContext& ctx, AlignmentType& out) const {
  if (!ctx.center_stable || !ctx.left_stable || !ctx.right_stable) return false;
  const float w = ctx.container_width;
  const float a = ctx.range_left / w;
  const float b = ctx.range_right / w;
  const float share = static_cast<float>(ctx.full_line_count) / static_cast<float>(ctx.line_count - 1);
  const bool small = a <= settings_.center_left_range_max && b <= settings_.center_right_range_max;
  const bool looks_justified =
      a <= settings_.justify_range_ratio && b <= settings_.justify_range_ratio && share >= settings_.full_share_min;
  if (small && margins_balanced(ctx, settings_, ctx.median_left, ctx.median_right) &&
      std::fabs(a - b) <= 2.0f * settings_.range_balance_tol &&
      (!looks_justified || ctx.line_count < static_cast<std::size_t>(std::max(settings_.min_justify_lines, 0)))) {
    out = AlignmentType::kCenter;
    return true;
  }
  return false;
}

bool VelAlignUtils::try_center_subset(RunContext& ctx, AlignmentType& out) const {
  if (ctx.line_count < static_cast<std::size_t>(std::max(settings_.min_center_lines, 0))) return false;
  const CenterSubsetContext subset{ctx.centers,         ctx.lefts,      ctx.rights, *ctx.container,
                                   ctx.container_width, ctx.line_count, settings_};
  const std::vector<CenterSubsetCluster> clusters = find_center_clusters_local(subset);
  if (clusters.empty()) return false;
  float left_score = 0.0f;
  float right_score = 0.0f;
  compute_side_scores_local({ctx.mad_left, ctx.range_left, ctx.mad_right, ctx.range_right}, settings_, left_score,
                            right_score);
  const auto best = std::max_element(clusters.begin(), clusters.end(),
                                     [](const auto& a, const auto& b) { return a.score < b.score; });
  std::string reason;
  if (best->score >= std::max(left_score, right_score) + settings_.cluster_score_margin ||
      aggregate_multi_center_clusters_local(clusters, subset, left_score, right_score, reason)) {
    out = AlignmentType::kCenter;
    return true;
  }
  return false;
}

}  // namespace morvent::utils
