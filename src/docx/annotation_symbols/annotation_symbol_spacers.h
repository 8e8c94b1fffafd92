#pragma once

#include "model/text_model.h"

namespace morvent::core {

// Between an inline image run and the positioned run next to it on the same row, a gap wider
// than half a point gets a one-space run whose spacing makes Word keep that gap. The spacer
// takes the style and face of the neighbour with a finalised plan; without one, or when the
// gap needs a spacing no run could carry, the gap stays as it is.
void insert_annotation_symbol_spacers(nimbel::common::TextLine& line);

}  // namespace morvent::core
