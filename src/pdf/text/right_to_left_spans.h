#pragma once

#include "model/page_object.h"
#include "model/text_model.h"

#include <vector>

namespace morvent::base {

// Text is extracted and laid out in page order, left to right. A span holding right-to-left
// letters (Arabic, Hebrew) is put into reading order: its characters are placed by the centres
// of their boxes and then reordered from that visual order into logical order by the Unicode
// bidirectional algorithm run in reverse (a right-to-left paragraph, so digits and Latin words
// inside keep their left-to-right order). Spans without such letters, or with characters
// beyond the basic plane, stay as they are.
void order_right_to_left_spans(std::vector<nimbel::common::TextSpan>& spans);
// The same for every span of a laid-out paragraph, list item or table cell, once no later pass
// orders glyphs by position.
void order_right_to_left_text(nimbel::common::PageObject& object);

}  // namespace morvent::base
