#pragma once

#include "model/text_model.h"
#include "pdf/text/rect_spans.h"
#include "pdf/text/text_char_entries.h"

#include <vector>

namespace morvent::base {

// Cuts each rectangle span where the painting text object changes; the rects' spans are taken.
// Each piece gets the full code points of its chars (a decomposed code adds chars), its style
// again from its first drawn char, and its text.
std::vector<nimbel::common::TextSpan> pieces_by_text_object(std::vector<RectSpan>& rects,
                                                            const std::vector<CharEntry>& entries);

}  // namespace morvent::base
