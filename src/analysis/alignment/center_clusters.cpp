#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

// Margins of a window differing by 1.5 x symmetry_tol of W count as fully unbalanced.
constexpr float kBalanceScale = 1.5f;
// A window whose centre offsets spread more than this many MAD scales is rejected.
constexpr float kMadRejectScale = 3.0f;

// Each line's centre offset from the container's centre (fraction of W), and the lines in
// ascending offset order.
struct CentreOrder {
  std::vector<float> offsets;
  std::vector<int> order;
};

CentreOrder centre_order(const VelAlignUtils::CenterSubsetContext& ctx) {
  CentreOrder out;
  const float middle = (ctx.container.left + ctx.container.right) / 2.0f;
  for (std::size_t i = 0; i < ctx.line_count; ++i) {
    out.offsets.push_back((ctx.centers[i] - middle) / ctx.container_width);
  }
  out.order.resize(ctx.line_count);
  std::iota(out.order.begin(), out.order.end(), 0);
  std::stable_sort(out.order.begin(), out.order.end(),
                   [&out](int a, int b) { return value_before(out.offsets[a], out.offsets[b]); });
  return out;
}

}  // namespace

std::vector<VelAlignUtils::CenterSubsetCluster> VelAlignUtils::find_center_clusters_local(
    const CenterSubsetContext& ctx) {
  const AlignSettings& s = ctx.settings;
  if (ctx.line_count < static_cast<std::size_t>(std::max(s.min_center_lines, 0))) return {};
  const auto [offsets, order] = centre_order(ctx);
  std::vector<CenterSubsetCluster> kept;
  const int n = static_cast<int>(order.size());
  for (int p = 0; p < n; ++p) {
    int end = p + 1;
    while (end < n && offsets[order[end]] <= offsets[order[p]] + s.window_span) ++end;
    const CenterSubsetCluster window = evaluate_center_window_local(p, end, order, offsets, ctx);
    if (window.score >= s.cluster_score_min) kept.push_back(window);
  }
  return kept;
}

VelAlignUtils::CenterSubsetCluster VelAlignUtils::evaluate_center_window_local(int first, int end,
                                                                               const std::vector<int>& order,
                                                                               const std::vector<float>& offsets,
                                                                               const CenterSubsetContext& ctx) {
  const AlignSettings& s = ctx.settings;
  CenterSubsetCluster cluster;
  cluster.first = first;
  cluster.end = end;
  const int size = end - first;
  cluster.share = static_cast<float>(size) / static_cast<float>(ctx.line_count);
  if (size < s.min_center_lines || cluster.share < s.window_share_min) return cluster;
  std::vector<float> window, left_margins, right_margins;
  for (int k = first; k < end; ++k) {
    const int line = order[k];
    window.push_back(offsets[line]);
    left_margins.push_back(ctx.lefts[line] - ctx.container.left);
    right_margins.push_back(ctx.container.right - ctx.rights[line]);
  }
  cluster.median_offset = median_local(window).value_or(window.front());
  cluster.mad = mad_local(window, cluster.median_offset);
  if (std::fabs(cluster.median_offset) > s.window_offset_max || cluster.mad > kMadRejectScale * s.window_mad_scale) {
    return cluster;
  }
  const float ml = median_local(left_margins).value_or(left_margins.front());
  const float mr = median_local(right_margins).value_or(right_margins.front());
  const float tight = s.window_mad_scale > 0.0f ? cluster.mad / s.window_mad_scale : kUnboundedRatio;
  const float balance = std::fabs(ml - mr) / ctx.container_width / (kBalanceScale * s.symmetry_tol);
  cluster.score = (1.0f - clamp01_local(balance)) * s.balance_weight +
                  (1.0f - clamp01_local(tight)) * s.tightness_weight + clamp01_local(cluster.share) * s.coverage_weight;
  return cluster;
}

bool VelAlignUtils::aggregate_multi_center_clusters_local(const std::vector<CenterSubsetCluster>& clusters,
                                                          const CenterSubsetContext& ctx, float left_score,
                                                          float right_score, std::string& reason) {
  if (clusters.size() < 2) return false;
  const AlignSettings& s = ctx.settings;
  // Window positions index the ascending-offset order, which is rebuilt here.
  const std::vector<int> order = centre_order(ctx).order;
  std::vector<bool> marked(ctx.line_count, false);
  float share_sum = 0.0f;
  float weighted = 0.0f;
  for (const CenterSubsetCluster& cluster : clusters) {
    for (int k = cluster.first; k < cluster.end; ++k) marked[static_cast<std::size_t>(order[k])] = true;
    share_sum += cluster.share;
    weighted += cluster.score * cluster.share;
  }
  const auto covered = std::count(marked.begin(), marked.end(), true);
  if (static_cast<float>(covered) / static_cast<float>(ctx.line_count) < s.multi_coverage_min) return false;
  if (share_sum <= 0.0f) return false;
  const float mean = weighted / share_sum;
  if (mean < s.multi_score_min || mean < std::max(left_score, right_score) + s.multi_score_margin) return false;
  reason = "multi:center_multi_subset";
  return true;
}

}  // namespace morvent::utils
