#pragma once

#include <vector>

#include "model/layout_objects.h"

namespace morvent::utils {

// Image spans: pictures that ride inside a text line.
class InlineImageSpan {
 public:
  // Placement mode of a picture that became an image span.
  static constexpr int32_t kInlinePlacement = 2;

  // Inserts the picture as an image span into the first line of `text` it sits on (bottoms
  // close, not much taller than the line; a list item also takes a small picture with text on
  // both sides, scaled to 1.5 line heights). The picture moves to the end of `images` (the text's
  // own list when null). False when no line takes it; nothing changes then.
  static bool move_image_span_to_text_object(nimbel::common::TextObject* text, nimbel::common::ImageObject& image,
                                             std::vector<nimbel::common::ImageObject>* images);
  // An image span for the picture at index `image_index` of its list: box `rect`, one kept
  // character with code point 0 at `origin`.
  static nimbel::common::TextSpan make_image_span(const nimbel::common::Rect& rect, int32_t image_index,
                                                  nimbel::common::Point origin, float baseline_shift);
  // True when a visible character of `lines` whose span box meets `area` has its box centre in
  // `area`.
  static bool covers_glyph(const nimbel::common::Rect& area, const std::vector<nimbel::common::TextLine>& lines);
};

}  // namespace morvent::utils
