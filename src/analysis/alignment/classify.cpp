/*
 * Decides how a text block is aligned in its container by trying a fixed sequence of tests and
 * taking the first that answers. The glyph rectangles are turned into per-line edges and
 * statistics in a RunContext, which the tests then share. A block of one line takes a separate
 * path that compares the gaps on its two sides. A missing text or one without lines gives
 * kUndetermined.
 */
#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;

// Indented-body left rule: the body's left margin is at most min(3 % of W, 8 pt), but never
// below 3 pt, and its right margin at least max(10 % of W, 12 pt).
constexpr float kBodyFlushShare = 0.03f;
constexpr float kBodyFlushCap = 8.0f;
// With W = 600 the left margin may be min(18, 8) = 8 points; with W = 80 the share gives only 2.4,
// so the floor lifts it to 3.
constexpr float kBodyFlushFloor = 3.0f;
constexpr float kBodyRaggedShare = 0.1f;
constexpr float kBodyRaggedFloor = 12.0f;

}  // namespace

AlignmentType VelAlignUtils::classify(const nimbel::common::Rect& container, const nimbel::common::TextObject* text,
                                      bool /*flag*/) const {
  if (text == nullptr) return AlignmentType::kUndetermined;
  return classify(container, *text, get_visible_glyph_rects(*text));
}

AlignmentType VelAlignUtils::classify(const nimbel::common::Rect& container, const nimbel::common::TextObject& text,
                                      const VisibleGlyphRects& visible) const {
  if (text.lines.empty()) return AlignmentType::kUndetermined;
  RunContext ctx;
  set_up(ctx, container, text, visible);
  // Leaving here for one line also keeps line_count - 1, a divisor further down, above zero.
  if (ctx.line_count == 1) return settings_.single_line_enabled ? single_line(ctx) : AlignmentType::kLeft;
  // The order matters: the trim statistics read the edge vectors, the indent check replaces the
  // left statistics, and the full-line count needs to know whether the first line is indented.
  prepare_vectors(ctx);
  compute_trim_stats(ctx);
  detect_first_line_indent(ctx);
  compute_space_features(ctx);

  AlignmentType out = AlignmentType::kUndetermined;
  if (try_double_line(ctx, out, false)) return out;
  if (ctx.all_gap_wide && !ctx.center_stable && !ctx.left_stable && !ctx.right_stable) {
    return AlignmentType::kJustify;
  }
  if (ctx.line_count > 2 && ctx.first_line_indent && ctx.container != nullptr && indented_body_is_left(ctx)) {
    return AlignmentType::kLeft;
  }
  if (try_strict_justify(ctx, out) || try_traditional_tail_justify(ctx, out) || try_tail_narrow_center(ctx, out) ||
      try_short_last_line_center(ctx, out) || try_symmetric_center(ctx, out) || try_center_subset(ctx, out)) {
    return out;
  }
  bool suppressed = false;
  apply_side_block_suppression(ctx, suppressed);
  const float w = ctx.container_width;
  const float full_share = static_cast<float>(ctx.full_line_count) / static_cast<float>(ctx.line_count - 1);
  // Weak justification is a second chance, given only when the side-block step raised its flag.
  if (suppressed && try_weak_justify(ctx, out, ctx.range_left / w, ctx.range_right / w, full_share)) return out;
  return final_side_decision(ctx, 0.0f, 0.0f);
}

// A body that starts at the container's left edge, ends well before its right edge and is
// clearly narrower than the container: a left paragraph whose first line is indented.
bool VelAlignUtils::indented_body_is_left(const RunContext& ctx) const {
  const auto body = [&ctx, this](const std::vector<float>& values) {
    return median_local(trimmed_sample({values.begin() + 1, values.end()}, settings_.trim_ratio)).value_or(values[1]);
  };
  const float w = ctx.container_width;
  const float body_left = body(ctx.lefts);
  const float body_right = body(ctx.rights);
  const float body_width = body(ctx.widths);
  return body_left - ctx.container->left <= std::max(std::min(kBodyFlushShare * w, kBodyFlushCap), kBodyFlushFloor) &&
         ctx.container->right - body_right >= std::max(kBodyRaggedShare * w, kBodyRaggedFloor) &&
         body_width / w < settings_.body_width_ratio;
}

AlignmentType VelAlignUtils::single_line(const RunContext& ctx) const {
  const nimbel::common::Rect& box = ctx.text->rect;
  const nimbel::common::Rect& c = *ctx.container;
  const float w = ctx.container_width;
  // A box that sticks out of the container gets a gap of 0 on that side instead of a negative one.
  const float gap_left = std::max(box.left - c.left, 0.0f);
  const float gap_right = std::max(c.right - box.right, 0.0f);
  const float asymmetry = std::fabs(gap_left - gap_right) / w;
  // Gaps of 40 and 60 in W = 200 give an asymmetry of 0.1 and an offset of 10 / 200 = 0.05. The
  // offset uses unclamped edges, so an overhang still shifts it.
  const float offset = std::fabs((box.left + box.right) / 2.0f - (c.left + c.right) / 2.0f) / w;
  const float width_ratio = (box.right - box.left) / w;
  const bool flush_left = gap_left / w <= settings_.flush_ratio;
  const bool flush_right = gap_right / w <= settings_.flush_ratio;
  const AlignmentType larger_gap_side = gap_right < gap_left ? AlignmentType::kRight : AlignmentType::kLeft;
  const AlignmentType side = flush_left ? AlignmentType::kLeft : flush_right ? AlignmentType::kRight : larger_gap_side;
  const auto centred = [&](float share) {
    return asymmetry <= share * settings_.symmetry_tol && offset <= share * settings_.center_offset_ratio;
  };

  if (width_ratio < settings_.wide_line_ratio) {
    const bool balanced =
        asymmetry <= settings_.symmetry_tol || std::fabs(gap_left - gap_right) <= settings_.abs_center_tol;
    // The tolerance in points can stand in for the share, but a narrow text must still meet half
    // of both share limits.
    if (balanced && offset <= settings_.center_offset_ratio && (!ctx.narrow || centred(0.5f))) {
      return AlignmentType::kCenter;
    }
    return side;
  }
  if (flush_left && flush_right && width_ratio >= settings_.justify_fill_ratio) return AlignmentType::kJustify;
  if (flush_left != flush_right) return flush_left ? AlignmentType::kLeft : AlignmentType::kRight;
  // From here both sides are flush or neither is, so the sizes of the gaps decide.
  if (asymmetry >= settings_.single_asymmetry_ratio) return larger_gap_side;
  if (!flush_left && !flush_right && centred(ctx.narrow ? 0.4f : 0.5f)) return AlignmentType::kCenter;
  return larger_gap_side;
}

}  // namespace morvent::utils
