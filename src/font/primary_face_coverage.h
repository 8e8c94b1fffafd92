#pragma once

#include <cstdint>

#include "font/font_info.h"
#include "model/text_model.h"

namespace font {

// Whether a span's primary face has a glyph with a positive advance for a code point; when the
// answer cannot be established, `determined` (and `covered`) is false.
struct PrimaryFaceCoverage {
  bool covered = false;
  bool determined = false;
};

// The face named by the span's font plan, or else the catalogue faces of the style's family and
// style; answers are kept per thread. Characters that need no glyph of their own count as covered.
PrimaryFaceCoverage primary_face_coverage(const nimbel::common::TextSpan& span, uint32_t code_point);

// Coverage of one face: its loaded metrics, its code-point range, or a metric load of the code point.
PrimaryFaceCoverage face_coverage(const nimbel::common::FontInfo& face, uint32_t code_point);

}  // namespace font
