#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// A probe span printed over another: a non-blank pen of the probe falls strictly between the
// first and last non-blank pens (x) of the stream span. Glyph boxes are not consulted.
bool pen_origin_falls_inside_pen_stream(const nimbel::common::TextSpan& stream,
                                        const nimbel::common::TextSpan& probe);

class OverprintTests {
 public:
  // Valid boxes overlapping horizontally and one span's pens inside the other's pen stream.
  static bool spans_overprint(const nimbel::common::TextSpan& a,
                              const nimbel::common::TextSpan& b);
  // The span (one of the line's own spans, told apart by address) overprints another span
  // of the line.
  static bool span_is_row_overprint(const nimbel::common::TextLine& line,
                                    const nimbel::common::TextSpan& span);
};

}  // namespace morvent::utils
