#pragma once

#include "model/geometry.h"

namespace morvent::conversion::xlsx {

// Rectangle measures the visual sheet layout shares.
inline float area(const nimbel::common::Rect& r) { return r.width() * r.height(); }

// The centre of `inner` lies within `outer` widened by `margin` on every side.
inline bool centre_within(const nimbel::common::Rect& inner, const nimbel::common::Rect& outer, float margin) {
  const float cx = (inner.left + inner.right) * 0.5f;
  const float cy = (inner.top + inner.bottom) * 0.5f;
  return outer.left - margin <= cx && cx <= outer.right + margin && outer.top - margin <= cy &&
         cy <= outer.bottom + margin;
}

}  // namespace morvent::conversion::xlsx
