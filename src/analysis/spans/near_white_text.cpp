/*
 * Tests each span's colour first and asks about the backdrop only for near-white ones, then
 * changes the hits in place. Spans stay in the list even when emptied, so their positions hold.
 */
#include "analysis/spans/near_white_text.h"

#include <cstdlib>

namespace morvent::utils {

bool NearWhiteText::is_near_white(const nimbel::common::Color& color, unsigned char tolerance,
                                  float threshold) {
  const auto channel = [](int value) { return static_cast<float>(static_cast<unsigned>(value)); };
  const float luminance =
      (0.2126f * channel(color.r) + 0.7152f * channel(color.g) + 0.0722f * channel(color.b)) /
      255.0f;
  if (luminance < threshold) return false;
  // The subtraction runs in long long, so an extreme channel value cannot overflow. At tolerance
  // 15 a grey of 240 passes and 239 fails, although its luminance of about 0.94 clears the 0.9
  // threshold.
  const auto near_full = [tolerance](int value) { return std::llabs(255LL - value) <= tolerance; };
  return near_full(color.r) && near_full(color.g) && near_full(color.b) && near_full(color.a);
}

void hide_invisible_near_white_text(nimbel::common::Page& page, const BareBackdrop& backdrop) {
  for (nimbel::common::TextSpan& span : page.spans) {
    if (!NearWhiteText::is_near_white(span.style.color, NearWhiteText::kTextTolerance,
                                      NearWhiteText::kTextThreshold) ||
        !TextBackdrop::bare_paper_hides_near_white_text(span.rect, page, backdrop)) {
      continue;
    }
    if (span.is_ocr) {
      span.style.color = {0, 0, 0, 255};
    } else {
      span.rect = {0, 0, 0, 0};
      span.chars.clear();
    }
  }
}

}  // namespace morvent::utils
