/*
 * Recognises text turned by a quarter turn and moves its geometry between the page and a frame
 * where that text runs left to right. A caller gets a reading from the rotation, builds a frame
 * from it and the page size, turns lines upright for analysis and turns them back with the same
 * frame. The way back depends on the reading and extent stored in the frame, so another frame
 * would not undo the turn.
 */
#include "analysis/geometry/upright_frame.h"

#include <cmath>
#include <numbers>

#include "analysis/geometry/quarter_turn.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

constexpr float kReadingDownRotation = std::numbers::pi_v<float> / 2.0f;
constexpr float kReadingUpRotation = 3.0f * std::numbers::pi_v<float> / 2.0f;

}  // namespace

std::optional<QuarterTurnedReading> quarter_turned_reading(float rotation) {
  // NaN and infinity have no reading and must not reach the angle comparisons.
  if (!std::isfinite(rotation)) return std::nullopt;
  if (normalized_rotation_delta(rotation, kReadingDownRotation) <= kRotationTolerance) {
    return QuarterTurnedReading::kDown;
  }
  if (normalized_rotation_delta(rotation, kReadingUpRotation) <= kRotationTolerance) {
    return QuarterTurnedReading::kUp;
  }
  return std::nullopt;
}

// Text reading down turns upright by the forward quarter turn of the page width ((x, y) to
// (y, W - x)); text reading up by the backward turn of the page height ((x, y) to (H - y, x)).
UprightFrame::UprightFrame(QuarterTurnedReading reading, float page_width, float page_height)
    : reading_(reading), extent_(reading == QuarterTurnedReading::kDown ? page_width : page_height) {}

float UprightFrame::page_rotation() const {
  return reading_ == QuarterTurnedReading::kDown ? kReadingDownRotation : kReadingUpRotation;
}

// The zero rectangle means "no box" and stays so.
nimbel::common::Rect UprightFrame::turn_rect(const nimbel::common::Rect& from, bool to_upright) const {
  nimbel::common::Rect rect = from;
  // The flag picks the forward turn when reading and direction match: down to upright and up to
  // page go forward, the other two backward. With a width of 600, a point (100, 50) of down text
  // goes to (50, 500), and the backward turn gives (600 - 500, 50) again.
  if (!rect.is_zero()) trans_rect(rect, extent_, (reading_ == QuarterTurnedReading::kDown) == to_upright);
  return rect;
}

nimbel::common::Rect UprightFrame::to_upright(const nimbel::common::Rect& page_rect) const {
  return turn_rect(page_rect, true);
}

nimbel::common::Rect UprightFrame::to_page(const nimbel::common::Rect& upright_rect) const {
  return turn_rect(upright_rect, false);
}

void UprightFrame::turn_point(nimbel::common::Point& point, bool to_upright) const {
  // A pen with either coordinate non-finite stays as it is, so an unknown pen is not half turned.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  trans_point(point, extent_, (reading_ == QuarterTurnedReading::kDown) == to_upright);
}

void UprightFrame::turn_upright(nimbel::common::TextSpan& span) const {
  span.rect = to_upright(span.rect);
  span.rotation = 0.0f;
  span.orientation = nimbel::common::Orientation::kHorizontal;
  for (nimbel::common::Char& c : span.chars) {
    c.box = to_upright(c.box);
    turn_point(c.origin, true);
    c.char_value = NAN;
  }
}

void UprightFrame::turn_upright(nimbel::common::TextLine& line) const {
  line.rect = to_upright(line.rect);
  line.rotation = 0.0f;
  for (nimbel::common::TextSpan& span : line.spans) turn_upright(span);
}

// Boxes, pens and rotations are written here, but orientation and char_value keep what
// turn_upright gave them. The rotation becomes the exact quarter turn, so a slight tilt within the
// tolerance is not restored.
void UprightFrame::turn_to_page(nimbel::common::TextLine& line) const {
  line.rect = to_page(line.rect);
  line.rotation = page_rotation();
  for (nimbel::common::TextSpan& span : line.spans) {
    span.rect = to_page(span.rect);
    span.rotation = page_rotation();
    for (nimbel::common::Char& c : span.chars) {
      c.box = to_page(c.box);
      turn_point(c.origin, false);
    }
  }
}

}  // namespace morvent::utils
