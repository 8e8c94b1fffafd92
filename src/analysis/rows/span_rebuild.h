#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// Rebuilds a span whose characters were replaced: the first source page-object index, the
// character order, box and count, and the text from the code points.
void finalize_source_flow_span(nimbel::common::TextSpan& span);

// A rebuilt piece worth keeping: it has characters and a valid box.
bool is_retained_piece(const nimbel::common::TextSpan& piece);

// A copy of the span with the given characters, rebuilt.
nimbel::common::TextSpan make_rebuilt_piece(const nimbel::common::TextSpan& span,
                                            std::vector<nimbel::common::Char> chars);

}  // namespace morvent::utils
