#pragma once

#include <cstdint>
#include <vector>

#include "font/font_compensation_policy.h"
#include "model/text_model.h"

namespace morvent::conversion::docx {

// The scale and spacing the runs of one line are written with. Spans of one fitted scale that
// touch without a space between them form one word, and its runs share one scale step, so the
// pieces of a word keep one glyph width. Pieces of punctuation only and OCR spans keep their
// own tracking.
class DocxWordTracking {
 public:
  explicit DocxWordTracking(const nimbel::common::TextLine& line);

  // The tracking of a span of the line; nullptr for an OCR span or a span of another line.
  const font::DocxTrackingSerialization* find(const nimbel::common::TextSpan& span) const;

 private:
  void resolve_word(std::size_t begin, std::size_t end, const std::vector<int32_t>& characters);

  const nimbel::common::TextLine& line_;
  std::vector<font::DocxTrackingSerialization> tracking_;
  std::vector<bool> resolved_;
};

}  // namespace morvent::conversion::docx
