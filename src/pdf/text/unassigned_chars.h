#pragma once

#include "model/geometry.h"
#include "pdf/engine_char_info.h"
#include "pdf/text/rect_spans.h"
#include "pdf/text/text_char_entries.h"

#include <vector>

namespace morvent::base {

// Places the chars no rectangle span took, in index order. Generated line ends are dropped;
// a generated space is dropped between ideographs (Hangul is set with spaces), and otherwise placed between the chars
// around it (its left edge right after the char before it): in the span holding the chars of its
// own text object on both sides of it when one does, whatever other span's index range holds it;
// or it joins a span to the next on its line. Other chars join a span whose index range holds
// them on its line. `owner` and the spans' ranges follow.
void place_unassigned_chars(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries,
                            std::vector<int>& owner, const nimbel::common::Rect& crop);

}  // namespace morvent::base
