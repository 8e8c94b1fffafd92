#pragma once

#include <string>
#include <vector>

#include "model/text_model.h"

// Stacked inline fractions: a numerator above a bar above a denominator, set in a text line,
// arrive as characters on two baselines in spans the bar marked as struck through. For DOCX
// each becomes one host span carrying a fraction overlay, which the writer emits as an
// equation fraction in the run's place.
namespace morvent::common {

// One character of a baseline band of a struck run.
struct InlineFractionCharRef {
  int span_index = 0;
  int char_index = 0;
  const nimbel::common::Char* glyph = nullptr;
  const nimbel::common::TextSpan* span = nullptr;
  float baseline_key = 0.0f;
};

// The code points of the characters, ordered by the left edge of their boxes.
std::wstring inline_fraction_band_text(std::vector<InlineFractionCharRef> refs);

// The style takes the context's size, colour, language and horizontal scale, and its six font
// names unless both are one style. Nothing without a context.
void inherit_inline_math_context_font(nimbel::common::Style& style, const nimbel::common::Style* context);

// Converts the first stacked fraction of the line into a host span with a fraction overlay;
// false (line unchanged) when the line holds none. Call it until it answers false: the host's
// style is no longer struck, so each call takes the next fraction.
bool materialize_one_inline_math_fraction(nimbel::common::TextLine& line);

}  // namespace morvent::common
