#pragma once

#include "analysis/spans/text_backdrop.h"
#include "model/geometry.h"
#include "model/page.h"

namespace morvent::utils {

class NearWhiteText {
 public:
  // Luminance (0.2126 r + 0.7152 g + 0.0722 b) / 255 at least `threshold`, every colour channel
  // and the alpha within `tolerance` of 255.
  static bool is_near_white(const nimbel::common::Color& color, unsigned char tolerance,
                            float threshold);

  // The tolerance and luminance threshold of text that nobody can see on white paper.
  static constexpr unsigned char kTextTolerance = 15;
  static constexpr float kTextThreshold = 0.9f;
};

// Near-white spans that the bare paper hides: OCR text turns opaque black (the recogniser read
// it, so it was visible), other text is emptied (zero box, no glyphs) for the caller to drop.
void hide_invisible_near_white_text(nimbel::common::Page& page, const BareBackdrop& backdrop);

}  // namespace morvent::utils
