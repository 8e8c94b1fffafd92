#pragma once

#include <vector>

#include "analysis/lists/numbering_options.h"
#include "model/text_model.h"
#include "model/text_object.h"

// The feature string of an unordered block: the bullet its items are marked with.
namespace morvent::core {

// The column evidence's bullet (origin x at the marker column) when two bullet items follow
// each other, continuation lines at the body column between them allowed; a default Char
// (code point 0) otherwise.
nimbel::common::Char GetUnorderListFeatureStrImpl(const std::vector<nimbel::common::TextLine>& lines,
                                                  const utils::NumberingOptions* options);

// The same for a block's lines or a text object's lines; the float is not consulted.
nimbel::common::Char get_unorder_list_feature_str(const std::vector<nimbel::common::TextLine>& lines, float unused,
                                                  const utils::NumberingOptions* options);
nimbel::common::Char get_unorder_list_feature_str(const nimbel::common::TextObject& text, float unused,
                                                  const utils::NumberingOptions* options);

}  // namespace morvent::core
