#pragma once

#include "model/page_object.h"
#include "model/text_model.h"

namespace morvent::base {

// Text is extracted and laid out in page order, left to right. A horizontal line holding
// right-to-left letters (Arabic, Hebrew) is put into reading order: the glyphs of all its spans
// are placed by the centres of their boxes and reordered from that visual order into logical
// order by the Unicode bidirectional algorithm run in reverse, with a right-to-left paragraph
// direction when right-to-left letters are not outnumbered by left-to-right ones (so digits and
// Latin words inside keep their left-to-right order). The spans follow their glyphs: they come
// in reading order, and a span whose glyphs do not stay together is cut into pieces. Parts of
// the line that start at a tab stop are ordered each on its own and keep their places.
void order_right_to_left_line(nimbel::common::TextLine& line);
// The same for every line of a laid-out paragraph, list item, table cell or catalogue entry,
// once no later pass orders glyphs by position.
void order_right_to_left_text(nimbel::common::PageObject& object);

}  // namespace morvent::base
