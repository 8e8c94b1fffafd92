#pragma once

#include "model/text_model.h"

#include <optional>
#include <vector>

namespace morvent::utils {

// Cuts an unrotated, not garbled span wherever a char starts more than 10 points right of
// the previous char's end; returns the pieces after the first (the span keeps the first).
std::vector<nimbel::common::TextSpan> split_span_at_gaps(nimbel::common::TextSpan& span);

// Moves a trailing hyphen of a span of several chars into a span of its own, which carries
// the hyphen-span style flag.
std::optional<nimbel::common::TextSpan> split_hyphen(nimbel::common::TextSpan& span);

// Per span: a lone opening or closing double quote reaches half its font size lower, the
// span is cut at wide gaps and its trailing hyphen split off; the new spans are appended.
void repair_spans(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
