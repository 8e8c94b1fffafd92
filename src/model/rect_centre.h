#pragma once

#include "model/geometry.h"

namespace nimbel::common {

// The centre of `box` lies in `area`, edges included.
inline bool centre_lies_in(const Rect& box, const Rect& area) {
  const float x = (box.left + box.right) * 0.5f;
  const float y = (box.top + box.bottom) * 0.5f;
  return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

}  // namespace nimbel::common
