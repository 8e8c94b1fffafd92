#pragma once

#include <vector>

#include "model/geometry.h"

namespace veltable::detail {

// The semantic boxes of a borderless table: words grouped into column blocks, cut at horizontal
// rules, split into column chains where a block holds several words per line, wrapped cells kept
// as one box and every other multi-line block broken back into its words. Table-local boxes and
// rules; `table_height` is the height of the table's box.
std::vector<nimbel::common::Rect> stream_word_blocks(const std::vector<nimbel::common::Rect>& words,
                                                     const std::vector<nimbel::common::Line>& horizontal,
                                                     float table_height);

}  // namespace veltable::detail
