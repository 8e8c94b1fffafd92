#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"

namespace morvent::core {

// One place of an OCR page to recognise again, in page points.
struct OcrLayoutGapRegion {
  nimbel::common::Rect rect;                         // paragraph object, or the ink blob
  std::vector<nimbel::common::Rect> occupied_rows;   // lines already there; a colliding line is refused
  std::vector<nimbel::common::Rect> gap_bands;       // an accepted line has its centre in one of them
  float line_pitch = 0.0f;                           // crop margin (at least 2 points are used)
  std::int32_t object_number = -1;                   // holding paragraph object; -1 for unclaimed ink
  float ocr_scale = 1.0f;                            // crop scale before recognition
  bool unclaimed_ink = false;                        // ink no text claims, rather than a row gap
};

}  // namespace morvent::core
