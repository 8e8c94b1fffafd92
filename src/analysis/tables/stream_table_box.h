#pragma once

#include <vector>

#include "model/geometry.h"

namespace veltable::detail {

// The box of a borderless table: the union of its word boxes grown to the long ruling lines of
// its crop that do not run inside a word, clipped to the entry box `rect` and the crop size
// (`width` x `height` pixels, one per point). The lines, in crop pixels on entry, are moved to
// the returned box's frame.
nimbel::common::Rect stream_table_box(const nimbel::common::Rect& rect, int width, int height,
                                      const std::vector<nimbel::common::Rect>& boxes,
                                      std::vector<nimbel::common::Line>& horizontal,
                                      std::vector<nimbel::common::Line>& vertical);

}  // namespace veltable::detail
