/*
 * Computes the shrink factor for oversized pages: 2835 by 1000 gives 1417.5 / 2835 = 0.5.
 */
#include "utils/page_scale.h"

#include <algorithm>

namespace morvent::utils {

float PageScale::get_docx_scale(float width, float height) {
  if (width > kMaxRasterSide || height > kMaxRasterSide) {
    return kMaxRasterSide / std::max(width, height);
  }
  return 1.0f;
}

}  // namespace morvent::utils
