#pragma once

#include <optional>

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::utils {

// Text turned a quarter turn reads along a page edge: a rotation of pi/2 reads down the page
// (a landscape table whose top faces the page's right edge), 3 pi/2 up it (top facing left).
enum class QuarterTurnedReading { kDown, kUp };

// The reading of a rotation within the rotation tolerance of a quarter turn; none otherwise.
std::optional<QuarterTurnedReading> quarter_turned_reading(float rotation);

// The page turned by a quarter turn so that text of one quarter-turned reading reads from left
// to right: upright text analysis applies there unchanged. Boxes stay boxes and coordinates stay
// within the turned page, so a round trip gives back the page geometry.
class UprightFrame {
 public:
  UprightFrame(QuarterTurnedReading reading, float page_width, float page_height);

  // The rotation of text that reads upright in this frame.
  float page_rotation() const;

  nimbel::common::Rect to_upright(const nimbel::common::Rect& page_rect) const;
  nimbel::common::Rect to_page(const nimbel::common::Rect& upright_rect) const;

  // Turns the span's box, glyph boxes and pens into the frame; the span reads unrotated there.
  // Glyph advance edges are measured along the page's x axis and so are lost (unknown).
  void turn_upright(nimbel::common::TextSpan& span) const;
  void turn_upright(nimbel::common::TextLine& line) const;
  // Turns the line and its spans back onto the page with the page rotation.
  void turn_to_page(nimbel::common::TextLine& line) const;

 private:
  nimbel::common::Rect turn_rect(const nimbel::common::Rect& from, bool to_upright) const;
  void turn_point(nimbel::common::Point& point, bool to_upright) const;

  QuarterTurnedReading reading_;
  // The page extent the turn reflects: the width for text reading down, the height for up.
  float extent_;
};

}  // namespace morvent::utils
