#pragma once

#include <optional>

#include "model/text_model.h"

namespace morvent::conversion::docx {

// A body line as it is written: with the word spaces of its span gaps and, when `wrapped_next`
// (the next line of a soft wrap, or null) is given, what joins the line to it. The line is
// copied into `edited` only when it changes; the result is `line` or `*edited`.
const nimbel::common::TextLine& docx_body_line(const nimbel::common::TextLine& line,
                                               const nimbel::common::TextLine* wrapped_next,
                                               std::optional<nimbel::common::TextLine>& edited);

// A header or footer line as it is written: only the join to `wrapped_next`.
const nimbel::common::TextLine& docx_band_line(const nimbel::common::TextLine& line,
                                               const nimbel::common::TextLine* wrapped_next,
                                               std::optional<nimbel::common::TextLine>& edited);

}  // namespace morvent::conversion::docx
