#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// primary_face_coverage for characters of one span asked in turn: the span's part of the answers'
// key is written at the first character that needs a face and kept for the others. Valid while
// the span's style, font plan and the thread's profile stay as they were at that character.
class SpanFaceCoverage {
 public:
  explicit SpanFaceCoverage(const nimbel::common::TextSpan& span) : span_(span) {}
  PrimaryFaceCoverage of(uint32_t code_point);

 private:
  const nimbel::common::TextSpan& span_;
  std::string key_;
  std::size_t span_part_size_ = 0;  // 0 until the span's part is written
};

// Coverage of one face: its loaded metrics, its code-point range, or a metric load of the code point.
PrimaryFaceCoverage face_coverage(const nimbel::common::FontInfo& face, uint32_t code_point);

}  // namespace font
