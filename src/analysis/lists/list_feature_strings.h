#pragma once

#include <vector>

#include "analysis/lists/numbering_options.h"
#include "model/text_model.h"

// The feature string of an unordered block: the bullet its items are marked with.
namespace morvent::core {

// The column evidence's bullet (origin x at the marker column) when two bullet items follow
// each other, continuation lines at the body column between them allowed; a default Char
// (code point 0) otherwise.
nimbel::common::Char GetUnorderListFeatureStrImpl(const std::vector<nimbel::common::TextLine>& lines,
                                                  const utils::NumberingOptions& options);

}  // namespace morvent::core
