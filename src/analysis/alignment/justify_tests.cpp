/*
 * Tests whether a paragraph is justified, at three levels of strictness, and leaves the output
 * untouched when a test does not decide. The strict test weighs edge spread, outliers and the
 * share of full lines from the RunContext statistics. The tail test instead measures the lines
 * before the last one on their own, then lets the position of the last line choose between
 * justified, left, right and centred. The weak test reuses some of the strict limits in relaxed
 * form. The context must be filled first and hold at least two lines.
 */
#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;

// Untrimmed spreads above this (points) on both sides are compared with the trimmed ones.
constexpr float kGrowthCheckMin = 0.01f;
constexpr float kGrowthFloor = 0.001f;
// Narrow paragraphs: stricter limits of strict justification.
constexpr float kNarrowShareExtra = 0.1f;
constexpr float kNarrowSpreadScale = 0.75f;
constexpr float kNarrowLastExtra = 0.05f;
// Tail justification.
constexpr float kWideGlyphShare = 0.75f;  // below it the reference width is the text's own
constexpr float kRightTolShare = 0.02f;   // right spread tolerance, share of W
constexpr float kCentredLastBodyScale = 1.2f;
constexpr float kCentredLastLineScale = 1.5f;
constexpr float kCentredLastInsetMin = 0.015f;
constexpr float kCentredLastNarrow = 0.6f;
constexpr float kCentredLastWide = 0.8f;
constexpr float kEdgeAlignFloor = 0.005f;
constexpr float kTieEpsilon = 0.000001f;
// Weak justification relaxes the strict limits by these factors.
constexpr float kWeakSpreadScale = 1.1f;
constexpr float kWeakShareScale = 0.9f;
constexpr float kWeakLastScale = 0.9f;

// Chars that hold no ink in an OCR line besides its recognised words.
bool is_ocr_blank(uint32_t cp) {
  return cp == 0x0000 || cp == 0x0009 || cp == 0x000A || cp == 0x000D || cp == 0x0020 || cp == 0x00A0 || cp == 0x200B ||
         cp == 0x3000;
}

// Every line has a recognised span, and all its other spans are blank.
bool all_lines_ocr_backed(const nimbel::common::TextObject& text) {
  for (const nimbel::common::TextLine& line : text.lines) {
    bool backed = false;
    for (const nimbel::common::TextSpan& span : line.spans) {
      if (has_ocr_layout_provenance(span)) {
        backed = true;
        continue;
      }
      for (const nimbel::common::Char& c : span.chars) {
        // One inked character outside the recognised spans is enough to rule out the whole text.
        if (!is_ocr_blank(c.code_point)) return false;
      }
    }
    if (!backed) return false;
  }
  return true;
}

// Outliers of one side: edges farther from the median than limit; share of all n lines.
float outlier_share(const std::vector<float>& edges, std::size_t from, float median, float limit, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = from; i < edges.size(); ++i) {
    if (std::fabs(edges[i] - median) > limit) ++count;
  }
  // Dividing by n, not by the lines looked at, keeps both sides on one scale: 2 outliers in 10
  // lines give 0.2 even when an indented first line is skipped.
  return static_cast<float>(count) / static_cast<float>(n);
}

// Medians, MADs and spreads of the trimmed body edges.
struct BodyEdges {
  float left = 0.0f, right = 0.0f;
  float mad_left = 0.0f, mad_right = 0.0f;
  float range_left = 0.0f, range_right = 0.0f;
  float width = 0.0f;  // untrimmed median width
};

// The edges of lines [from, to); dispersions stay 0 for a single line.
BodyEdges body_edges(const VelAlignUtils::RunContext& ctx, std::size_t from, std::size_t to, float trim_ratio) {
  // Needs from < to, since the fallbacks read front(); the caller's three-line minimum leaves at
  // least one body line.
  const auto part = [from, to](const std::vector<float>& v) {
    return std::vector<float>(v.begin() + static_cast<std::ptrdiff_t>(from),
                              v.begin() + static_cast<std::ptrdiff_t>(to));
  };
  const std::vector<float> lefts = trimmed_sample(part(ctx.lefts), trim_ratio);
  const std::vector<float> rights = trimmed_sample(part(ctx.rights), trim_ratio);
  const std::vector<float> widths = part(ctx.widths);
  BodyEdges body;
  body.left = median_or(lefts, lefts.front());
  body.right = median_or(rights, rights.front());
  body.width = median_or(widths, widths.front());
  if (to - from >= 2) {
    body.mad_left = VelAlignUtils::mad_local(lefts, body.left);
    body.mad_right = VelAlignUtils::mad_local(rights, body.right);
    body.range_left = sample_spread(lefts);
    body.range_right = sample_spread(rights);
  }
  return body;
}

// The width body lines are measured against: the text's own width for recognised lines and
// for a narrow text whose body fills it, else the container's.
float reference_width(const VelAlignUtils::RunContext& ctx, float body_width, float right_range_tol) {
  const float w = ctx.container_width;
  if (all_lines_ocr_backed(*ctx.text)) return std::min(ctx.glyph_width, w);
  // With W = 400, a text 280 wide with a body of 275 is measured against 280 and fills 0.98 of it,
  // where the container would give 0.69.
  if (ctx.glyph_width < kWideGlyphShare * w && body_width <= ctx.glyph_width + right_range_tol) {
    return ctx.glyph_width;
  }
  return w;
}

// How the last line (its own box) sits against the body: centred under a centred body,
// flush with the body's left or right edge, or neither (false).
bool last_line_against_body(const VelAlignUtils::RunContext& ctx, const BodyEdges& body, bool full_body,
                            const AlignSettings& settings, AlignmentType& out) {
  const nimbel::common::Rect& c = *ctx.container;
  const nimbel::common::Rect& last = ctx.text->lines.back().rect;
  const float w = ctx.container_width;
  const float last_l = (last.left - c.left) / w;
  const float last_r = (c.right - last.right) / w;
  const float body_l = (body.left - c.left) / w;
  const float body_r = (c.right - body.right) / w;
  // Positive l or x means the last line is set in deeper than the body on that side, negative that
  // it reaches past it: a body margin of 0.05 and a last-line margin of 0.20 give 0.15.
  const float l = last_l - body_l;
  const float x = last_r - body_r;
  // With symmetry_tol at 0.05 the last line must be set in by 0.04 of W on both sides, or 0.03 in
  // a narrow text. The floor keeps a small tolerance from accepting a line nearly as wide as the
  // body.
  const float inset =
      std::max(settings.symmetry_tol * (ctx.narrow ? kCentredLastNarrow : kCentredLastWide), kCentredLastInsetMin);
  if (std::fabs(body_l - body_r) <= kCentredLastBodyScale * settings.symmetry_tol &&
      std::fabs((last.left + last.right) / 2.0f - (c.left + c.right) / 2.0f) / w <= settings.center_offset_ratio &&
      std::fabs(last_l - last_r) <= kCentredLastLineScale * settings.symmetry_tol && std::max(l, 0.0f) >= inset &&
      std::max(x, 0.0f) >= inset) {
    out = AlignmentType::kCenter;
    return true;
  }
  // The allowance grows with the body's own spread: a left spread of 4 in W = 400 adds 0.01 to e,
  // so up to 0.015, or 6 points, still counts as aligned when e is at its floor.
  const float e = std::max(settings.range_balance_tol, kEdgeAlignFloor);
  const bool with_left = std::fabs(l) <= body.range_left / w + e;
  const bool with_right = std::fabs(x) <= body.range_right / w + e;
  if (!with_left && !with_right) return false;
  if (with_left && !with_right) {
    // A justified and a left paragraph can both end in a line that is flush left only, so how well
    // the body fills the reference width tells them apart.
    out = full_body ? AlignmentType::kJustify : AlignmentType::kLeft;
  } else if (!with_left) {
    out = AlignmentType::kRight;
  } else if (full_body) {
    out = AlignmentType::kJustify;
  } else if (std::fabs(l) > std::fabs(x) + kTieEpsilon) {
    // The last line touches both edges of a body that is not full, so the side it misses by less
    // wins; kTieEpsilon absorbs rounding noise.
    out = AlignmentType::kRight;
  } else if (std::fabs(x) > std::fabs(l) + kTieEpsilon) {
    out = AlignmentType::kLeft;
  } else {
    // On a tie the steadier body edge wins, and equal MADs give right.
    out = body.mad_left >= body.mad_right ? AlignmentType::kRight : AlignmentType::kLeft;
  }
  return true;
}

}  // namespace

bool VelAlignUtils::try_strict_justify(RunContext& ctx, AlignmentType& out) const {
  const std::size_t n = ctx.line_count;
  // Clamping at 0 before the cast keeps a negative setting from turning into a huge unsigned
  // count.
  if (n < static_cast<std::size_t>(std::max(settings_.min_justify_lines, 0)) || !ctx.left_stable || !ctx.right_stable) {
    return false;
  }
  const float w = ctx.container_width;
  const float full_share = static_cast<float>(ctx.full_line_count) / static_cast<float>(n - 1);
  const std::size_t left_from = ctx.first_line_indent ? 1 : 0;
  // Spreads before trimming, so a line that trimming dropped still counts here; an indented first
  // line is left out on the left only.
  const float raw_left = sample_spread({ctx.lefts.begin() + static_cast<std::ptrdiff_t>(left_from), ctx.lefts.end()});
  const float raw_right = sample_spread(ctx.rights);
  const bool spread_ok =
      raw_left / w <= settings_.raw_left_range_ratio && raw_right / w <= settings_.raw_right_range_ratio;
  const bool abs_ok = raw_left <= settings_.left_range_tol && raw_right <= settings_.right_range_tol;
  bool growth_ok = true;
  // Growth is raw spread over trimmed spread, so 6 against 2 gives 3. It is skipped when either
  // trimmed spread is almost zero, as the ratio would then explode.
  if (ctx.range_left > kGrowthCheckMin && ctx.range_right > kGrowthCheckMin) {
    growth_ok = raw_left / std::max(kGrowthFloor, ctx.range_left) <= settings_.raw_range_growth_max &&
                raw_right / std::max(kGrowthFloor, ctx.range_right) <= settings_.raw_range_growth_max;
  }
  bool too_many = false;
  if (!abs_ok) {
    // A MAD of 0 would make the least deviation an outlier, so a tolerance in points takes its
    // place.
    const float limit_left =
        ctx.mad_left > 0.0f ? ctx.mad_left * settings_.outlier_mad_factor : settings_.left_range_tol;
    const float limit_right =
        ctx.mad_right > 0.0f ? ctx.mad_right * settings_.outlier_mad_factor : settings_.left_range_tol;
    too_many = outlier_share(ctx.lefts, left_from, ctx.median_left, limit_left, n) > settings_.outlier_share_max ||
               outlier_share(ctx.rights, 0, ctx.median_right, limit_right, n) > settings_.outlier_share_max;
  }
  float share_min = settings_.full_share_min;
  float spread_max = settings_.justify_range_ratio;
  float last_min = settings_.last_line_min_ratio;
  // Limits of 0.70, 0.020 and 0.80 become 0.80, 0.015 and 0.85 in a narrow text.
  if (ctx.narrow) {
    share_min += kNarrowShareExtra;
    spread_max *= kNarrowSpreadScale;
    last_min += kNarrowLastExtra;
  }
  // A raw spread beyond the point tolerances can still pass if it grew little over the trimmed one
  // and outliers are few; the spreads of the two sides must also be alike.
  if (full_share >= share_min && ctx.range_left / w <= spread_max && ctx.range_right / w <= spread_max && spread_ok &&
      (abs_ok || growth_ok) && !too_many && width_share(ctx, ctx.line_count - 1) >= last_min &&
      std::fabs(ctx.range_left / w - ctx.range_right / w) <= settings_.range_balance_tol &&
      (ctx.full_share_ok || ctx.body_gap_stretched)) {
    out = AlignmentType::kJustify;
    return true;
  }
  return false;
}

bool VelAlignUtils::try_traditional_tail_justify(RunContext& ctx, AlignmentType& out) const {
  const std::size_t n = ctx.line_count;
  if (n < 3) return false;
  const float w = ctx.container_width;
  const std::size_t from = ctx.first_line_indent ? 1 : 0;
  const std::size_t m = n - 1 - from;
  const BodyEdges body = body_edges(ctx, from, n - 1, settings_.trim_ratio);
  const std::vector<float> body_widths(ctx.widths.begin() + static_cast<std::ptrdiff_t>(from), ctx.widths.end() - 1);
  const float h = reference_width(ctx, body.width, settings_.right_range_tol);
  const nimbel::common::Rect& last = ctx.text->lines.back().rect;
  const float body_fill = body.width / h;
  const float last_to_body = body.width > 0.0f ? last.width() / body.width : 1.0f;
  const auto wide_lines = std::count_if(body_widths.begin(), body_widths.end(),
                                        [&](float v) { return v >= h * settings_.body_width_ratio; });
  const float wide_share = static_cast<float>(wide_lines) / static_cast<float>(m);
  const float rt = std::max(kRightTolShare * w, settings_.right_range_tol);
  // A second way to accept the right edge: a full body above a short last line may spread up to
  // rt. With W = 500 and a range tolerance of 3, rt is 10 and the MAD limit at least 5.
  const bool tight_right = body_fill >= settings_.body_width_ratio && last_to_body <= settings_.short_last_line_ratio &&
                           wide_share >= settings_.full_share_min && body.range_right <= rt &&
                           body.mad_right <= std::max(0.5f * rt, settings_.right_mad_tol);
  // A single body line has no spread to judge, so it goes straight on to the last line.
  if (m >= 2 &&
      !((body.mad_left <= settings_.left_mad_tol || body.range_left <= settings_.left_range_tol) &&
        (tight_right || body.range_right <= settings_.right_range_tol || body.mad_right <= settings_.right_mad_tol))) {
    return false;
  }
  return last_line_against_body(ctx, body, body_fill >= settings_.body_width_ratio, settings_, out);
}

bool VelAlignUtils::try_weak_justify(RunContext& ctx, AlignmentType& out, float left_spread, float right_spread,
                                     float full_share) const {
  // A full_share_min of 0.70 drops to 0.63 here, and neither side stability nor outliers are
  // checked.
  if (left_spread <= kWeakSpreadScale * settings_.justify_range_ratio &&
      right_spread <= kWeakSpreadScale * settings_.justify_range_ratio &&
      full_share >= kWeakShareScale * settings_.full_share_min &&
      ctx.line_count >= static_cast<std::size_t>(std::max(settings_.min_justify_lines, 0)) &&
      width_share(ctx, ctx.line_count - 1) >= kWeakLastScale * settings_.last_line_min_ratio) {
    out = AlignmentType::kJustify;
    return true;
  }
  return false;
}

}  // namespace morvent::utils
