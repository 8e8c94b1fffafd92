#pragma once

#include "model/geometry.h"

namespace morvent::conversion::xlsx {

// A coloured area behind page content, painted as cell fills; alpha 0 is ignored.
struct VisualBackground {
  nimbel::common::Rect rect;
  nimbel::common::Color color;
};

}  // namespace morvent::conversion::xlsx
