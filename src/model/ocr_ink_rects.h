#pragma once

#include <unordered_map>

#include "model/geometry.h"

namespace morvent::utils {

// OCR source-line key to the ink rectangle of that source line.
using OcrInkRects = std::unordered_map<unsigned long long, nimbel::common::Rect>;

}  // namespace morvent::utils
