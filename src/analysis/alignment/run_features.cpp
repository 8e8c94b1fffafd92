/*
 * Fills the RunContext that the alignment tests read, from line rectangles to medians, spreads,
 * stability flags and gap features. The inputs and widths are stored first, the rectangles are
 * split into parallel vectors, and the statistics are then taken from trimmed copies. An indented
 * first line can make the left statistics be computed again, so the steps must run in this order.
 */
#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/alignment/visible_glyph_rect.h"

namespace morvent::utils {
namespace {

// Full lines among all but the last must reach this share for full_share_ok.
constexpr float kFullShareOk = 0.6f;
// An indented first line counts as full at this share of the full-line width.
constexpr float kIndentedFullShare = 0.95f;

}  // namespace

void VelAlignUtils::set_up(RunContext& ctx, const nimbel::common::Rect& container,
                           const nimbel::common::TextObject& text, const VisibleGlyphRects& visible) const {
  // The context keeps pointers to container and text, so both must outlive it.
  ctx.container = &container;
  ctx.text = &text;
  ctx.line_count = text.lines.size();
  // The floor of 1 keeps the divisions by W finite for an empty or inverted container.
  ctx.container_width = std::max(1.0f, container.right - container.left);
  ctx.glyph_width = std::max(1.0f, visible.text.width());
  ctx.visible_lines = visible.lines;
  ctx.narrow = settings_.narrow_ratio > ctx.glyph_width / ctx.container_width;
  ctx.wide_gap = scan_internal_gaps(text).first;
}

std::pair<bool, float> VelAlignUtils::scan_internal_gaps(const nimbel::common::TextObject& text) const {
  for (const nimbel::common::TextLine& line : text.lines) {
    for (std::size_t i = 1; i < line.spans.size(); ++i) {
      if (line.spans[i].rect.left - line.spans[i - 1].rect.right >= settings_.wide_gap_min) {
        return {true, settings_.wide_gap_min};
      }
    }
  }
  return {false, settings_.wide_gap_min};
}

void VelAlignUtils::prepare_vectors(RunContext& ctx) const {
  // Values are appended, so a second call on the same context would double the lines; index i
  // means line i in all four vectors.
  for (const nimbel::common::Rect& r : ctx.visible_lines) {
    ctx.lefts.push_back(r.left);
    ctx.rights.push_back(r.right);
    ctx.centers.push_back((r.left + r.right) / 2.0f);
    ctx.widths.push_back(r.right - r.left);
  }
}

bool VelAlignUtils::is_side_stable(float mad, float range, float mad_tol, float range_tol,
                                   std::size_t line_count) const {
  const bool range_ok = range <= range_tol;
  const bool mad_ok = mad <= mad_tol;
  const bool many_lines = line_count > static_cast<std::size_t>(std::max(settings_.stability_line_limit, 0));
  // With tolerances of 3 for range and 1 for MAD, a range of 5 and a MAD of 0.5 can be stable only
  // if there are more lines than the limit.
  if (!(many_lines ? (range_ok || mad_ok) : (range_ok && mad_ok))) return false;
  // The cap overrules a good MAD: at a factor of 2 a range above twice its tolerance is unstable.
  // A factor of 0 or less turns it off.
  return settings_.range_cap_factor <= 0.0f || range <= range_tol * settings_.range_cap_factor;
}

void VelAlignUtils::compute_trim_stats(RunContext& ctx) const {
  // Copies, so that clamping hides an overhang from these statistics but leaves the raw edges for
  // later tests.
  std::vector<float> left = ctx.lefts;
  std::vector<float> right = ctx.rights;
  if (ctx.container != nullptr && settings_.clamp_to_container) {
    for (float& v : left) v = std::max(v, ctx.container->left);
    for (float& v : right) v = std::min(v, ctx.container->right);
  }
  const std::vector<float> tl = trimmed_sample(std::move(left), settings_.trim_ratio);
  const std::vector<float> tr = trimmed_sample(std::move(right), settings_.trim_ratio);
  const std::vector<float> tc = trimmed_sample(ctx.centers, settings_.trim_ratio);
  ctx.median_left = median_or(tl, ctx.lefts.front());
  ctx.median_right = median_or(tr, ctx.rights.front());
  ctx.median_center = median_or(tc, ctx.centers.front());
  ctx.mad_left = mad_local(tl, ctx.median_left);
  ctx.mad_right = mad_local(tr, ctx.median_right);
  ctx.mad_center = mad_local(tc, ctx.median_center);
  ctx.range_left = sample_spread(tl);
  ctx.range_right = sample_spread(tr);
  ctx.range_center = sample_spread(tc);
  ctx.left_stable =
      is_side_stable(ctx.mad_left, ctx.range_left, settings_.left_mad_tol, settings_.left_range_tol, ctx.line_count);
  ctx.right_stable = is_side_stable(ctx.mad_right, ctx.range_right, settings_.right_mad_tol, settings_.right_range_tol,
                                    ctx.line_count);
  ctx.center_stable = ctx.mad_center <= settings_.center_mad_tol || ctx.range_center <= settings_.center_range_tol;
}

void VelAlignUtils::detect_first_line_indent(RunContext& ctx) const {
  const std::size_t n = ctx.lefts.size();
  if (n < 2) return;
  const float w = ctx.container_width;
  const float first = ctx.lefts.front();
  const std::vector<float> rest = trimmed_sample({ctx.lefts.begin() + 1, ctx.lefts.end()}, settings_.trim_ratio);
  const float rest_median = n == 2 ? ctx.lefts[1] : median_or(rest, rest.front());
  // A first line at 70 over a body at 50 in W = 400 gives 0.05; one that starts left of the body
  // gives 0.
  const float ratio = std::max(first - rest_median, 0.0f) / w;
  if (ratio < settings_.indent_min_ratio) return;
  if (ratio > settings_.indent_max_ratio) {
    // A deep indent counts only when the body starts at the container's left edge and the
    // first line reaches its right edge.
    if (ctx.container == nullptr || n < 3) return;
    const float u = std::max(rest_median - ctx.container->left, 0.0f);
    const float v = std::max(ctx.container->right - ctx.rights.front(), 0.0f);
    // A margin counts as away from the edge only if it exceeds both the point limit and the share
    // of W.
    if ((u > kFlushMarginPoints && u / w > settings_.flush_ratio) ||
        (v > kFlushMarginPoints && v / w > settings_.flush_ratio)) {
      return;
    }
  } else if (n == 2) {
    // One body line has no spread to check, and the left statistics stay as they were.
    ctx.first_line_indent = true;
    return;
  }
  if (mad_local(rest, rest_median) > settings_.left_mad_tol && sample_spread(rest) > settings_.left_range_tol) {
    return;
  }
  // Left statistics as if the first line started with the body.
  std::vector<float> lefts = ctx.lefts;
  // Lefts of 70, 50, 50 and 51 become 50, 50, 50 and 51, so the indent no longer widens the left
  // spread; ctx.lefts keeps the 70.
  lefts.front() = rest_median;
  const std::vector<float> tl = trimmed_sample(std::move(lefts), settings_.trim_ratio);
  ctx.median_left = median_or(tl, tl.front());
  ctx.mad_left = mad_local(tl, ctx.median_left);
  ctx.range_left = sample_spread(tl);
  ctx.left_stable =
      is_side_stable(ctx.mad_left, ctx.range_left, settings_.left_mad_tol, settings_.left_range_tol, ctx.line_count);
  ctx.first_line_indent = true;
}

void VelAlignUtils::compute_space_features(RunContext& ctx) const {
  if (ctx.text == nullptr || ctx.widths.empty()) return;
  const std::vector<nimbel::common::TextLine>& lines = ctx.text->lines;
  const std::size_t n = lines.size();
  ctx.max_width = *std::max_element(ctx.widths.begin(), ctx.widths.end());
  // The last line is left out because justification usually does not stretch it, and its normal
  // gaps could pull the median down.
  const float body_gap = median_gap_local(std::span(lines).first(n - 1));
  const float all_gap = median_gap_local(lines);
  float reference = all_gap > 0.0f ? all_gap : body_gap;
  if (reference <= 0.0f) reference = 1.0f;
  ctx.body_gap_stretched = body_gap / reference >= settings_.body_gap_ratio;
  ctx.all_gap_wide = all_gap / reference >= settings_.all_gap_ratio;
  const float full = settings_.full_line_ratio * ctx.max_width;
  int32_t count = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const float needed = i == 0 && ctx.first_line_indent ? kIndentedFullShare * full : full;
    if (ctx.widths[i] >= needed) ++count;
  }
  ctx.full_line_count = count;
  ctx.full_share_ok = n > 1 && static_cast<float>(count) / static_cast<float>(n - 1) >= kFullShareOk;
}

}  // namespace morvent::utils
