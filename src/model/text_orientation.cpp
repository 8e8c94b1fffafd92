/*
 * Tells whether a box or a span of characters runs horizontally or vertically by comparing width
 * with height. The box functions share one classifier that works with limits given by the caller.
 * The span function looks at rotation first, then at the union of its visible glyph boxes, and
 * hands back the caller's fallback when neither settles it.
 */
#include "model/text_orientation.h"

#include <algorithm>

#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Orientation;

// Aspect limits of the union of a span's glyph boxes.
constexpr double kWideGlyphRun = 2.0;
constexpr double kTallGlyphRun = 0.3;

bool box_can_decide(const nimbel::common::Rect& box) {
  return box.valid() && box.width() > 0.0f && box.height() > 0.0f &&
         std::min(box.width(), box.height()) >= TextOrientation::kMinDecidingSide;
}

float ratio_or_default(float ratio, float fallback) { return ratio > 0.0f ? ratio : fallback; }

}  // namespace

Orientation TextOrientation::cal_text_line_orientation_by_rect(const nimbel::common::Rect& box,
                                                               float hi, float lo) {
  if (!box_can_decide(box)) return Orientation::kUnset;
  const float aspect = box.width() / box.height();
  // Horizontal is tested first, so it wins if the limits ever cross. With hi 1.6 and lo 0.625, a
  // 40 by 20 box gives 2.0 and is horizontal, 12 by 40 gives 0.3 and is vertical, and 20 by 20
  // stays unset.
  if (aspect >= ratio_or_default(hi, kDefaultHorizontalRatio)) return Orientation::kHorizontal;
  if (aspect <= ratio_or_default(lo, kDefaultVerticalRatio)) return Orientation::kVertical;
  return Orientation::kUnset;
}

bool TextOrientation::is_text_line_horizontal_by_rect(const nimbel::common::Rect& box, float hi,
                                                      float lo) {
  return cal_text_line_orientation_by_rect(box, hi, lo) != Orientation::kVertical;
}

Orientation TextOrientation::cal_text_span_orientation(const nimbel::common::TextSpan& span,
                                                       Orientation fallback) {
  if (span.chars.size() >= 2 && has_nonzero_rotation(span)) return Orientation::kHorizontal;
  nimbel::common::Rect glyphs;
  int visible = 0;
  for (const nimbel::common::Char& c : span.chars) {
    if (!is_meaningful_layout_char(c)) continue;
    glyphs.union_rect(c.box, false);
    ++visible;
  }
  // A single glyph's box shows only that glyph's own shape, not the direction of the run.
  if (visible < 2 || !glyphs.valid()) return fallback;
  const double aspect = static_cast<double>(glyphs.width()) / glyphs.height();
  if (aspect > kWideGlyphRun) return Orientation::kHorizontal;
  if (aspect < kTallGlyphRun) return Orientation::kVertical;
  return fallback;
}

}  // namespace morvent::utils
