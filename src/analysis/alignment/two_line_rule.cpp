#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;

// Two-line paragraphs: the text is flush right when its right margin is within
// max(2 % of W, 2 pt), and shifted right as a whole when its left margin is at most 15 % of W.
constexpr float kRightFlushShare = 0.02f;
constexpr float kRightFlushFloor = 2.0f;
constexpr float kShiftedLeftMax = 0.15f;
// Below this share of W the frame shrinks to the text.
constexpr float kShrinkGlyphShare = 0.75f;

struct Frame {
  float left;
  float right;
  float width;
};

// The container, narrowed to the lines' left edge for an ordered list and for a flush-right
// paragraph shifted right as a whole, and to the text for a paragraph much narrower than it.
Frame reference_frame(const VelAlignUtils::RunContext& ctx) {
  const nimbel::common::Rect& c = *ctx.container;
  const float w = ctx.container_width;
  const float min_left = std::min(ctx.lefts[0], ctx.lefts[1]);
  const float max_right = std::max(ctx.rights[0], ctx.rights[1]);
  const Frame from_left{min_left, c.right, std::max(c.right - min_left, 1.0f)};
  if (ctx.text->type == nimbel::common::ObjectType::kOrderedList) return from_left;
  if (ctx.text->type != nimbel::common::ObjectType::kParagraph) return {c.left, c.right, w};
  const float tol = std::max(kRightFlushShare * w, kRightFlushFloor);
  const float rg = std::max(c.right - max_right, 0.0f);
  const float lg = std::max(min_left - c.left, 0.0f);
  if (rg <= tol && lg > tol + rg && lg <= kShiftedLeftMax * w) return from_left;
  if (ctx.glyph_width < kShrinkGlyphShare * w) return {min_left, max_right, std::max(max_right - min_left, 1.0f)};
  return {c.left, c.right, w};
}

}  // namespace

bool VelAlignUtils::try_double_line(RunContext& ctx, AlignmentType& out, bool /*flag*/) const {
  if (ctx.line_count != 2) return false;
  const Frame frame = reference_frame(ctx);
  const auto flush = [&frame, this](float margin) {
    return margin <= kFlushMarginPoints || margin / frame.width <= settings_.flush_ratio;
  };
  const float l0 = ctx.lefts[0] - frame.left, r0 = frame.right - ctx.rights[0];
  const float l1 = ctx.lefts[1] - frame.left, r1 = frame.right - ctx.rights[1];
  const bool fl0 = flush(l0), fr0 = flush(r0), fl1 = flush(l1), fr1 = flush(r1);
  const float fill = ctx.widths[0] / frame.width;
  const float indent = ctx.first_line_indent ? std::max(ctx.lefts[0] - ctx.lefts[1], 0.0f) : 0.0f;
  const float fill_indented = (ctx.widths[0] + indent) / frame.width;
  const bool centred = std::fabs(ctx.centers[0] - ctx.centers[1]) <= settings_.abs_center_tol &&
                       std::fabs((ctx.centers[0] + ctx.centers[1]) / 2.0f - (frame.left + frame.right) / 2.0f) <=
                           settings_.abs_center_tol;
  const auto justified_if = [this](float share) {
    return share >= settings_.justify_fill_ratio ? AlignmentType::kJustify : AlignmentType::kLeft;
  };

  if (ctx.first_line_indent && fl1 && (indent > 0.0f || fl0)) {
    out = justified_if(fill_indented);
  } else if (ctx.first_line_indent && fr0 && fr1) {
    out = AlignmentType::kRight;
  } else if (ctx.first_line_indent) {
    if (centred) {
      out = AlignmentType::kCenter;
    } else if (fl1 != fr1) {
      out = fl1 ? AlignmentType::kLeft : AlignmentType::kRight;
    } else {
      out = r1 < l1 ? AlignmentType::kRight : AlignmentType::kLeft;
    }
  } else if (fl0 && fl1) {
    out = justified_if(fill);
  } else if (fr0 && fr1) {
    out = AlignmentType::kRight;
  } else if (centred) {
    out = AlignmentType::kCenter;
  } else if (ctx.lefts[1] > ctx.lefts[0] && ctx.rights[1] <= ctx.rights[0]) {
    out = AlignmentType::kLeft;
  } else if (ctx.left_stable == ctx.right_stable) {
    out = (r0 + r1) / 2.0f < (l0 + l1) / 2.0f ? AlignmentType::kRight : AlignmentType::kLeft;
  } else {
    out = ctx.left_stable ? AlignmentType::kLeft : AlignmentType::kRight;
  }
  return true;
}

}  // namespace morvent::utils
