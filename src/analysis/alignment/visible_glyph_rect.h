#pragma once

#include <vector>

#include "model/text_object.h"

namespace morvent::utils {

// The horizontal extent a line's visible glyphs cover: each visible char runs from its pen x
// to the next visible char's pen x (or to its box's right edge), between its box's top and
// bottom. The line's own box when no char is visible or the union is not valid.
nimbel::common::Rect get_visible_glyph_rect(const nimbel::common::TextLine& line);
// The union of the lines' valid visible rectangles; the paragraph's own rectangle when
// there is none.
nimbel::common::Rect get_visible_glyph_rect(const nimbel::common::TextObject& text);

// Both at once: each line's rectangle, and the paragraph's made from them.
struct VisibleGlyphRects {
  std::vector<nimbel::common::Rect> lines;
  nimbel::common::Rect text;
};
VisibleGlyphRects get_visible_glyph_rects(const nimbel::common::TextObject& text);

}  // namespace morvent::utils
