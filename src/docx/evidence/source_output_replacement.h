#pragma once

#include "docx/evidence/source_output_ownership.h"

// Committed replacements: the replaced outputs' predicted anchors folded into one anchor of the
// new output, checked against every output and body table it overlaps.
namespace morvent::conversion::docx {

// Stores the transaction and replaces the matched predictions by the new output's. True only
// when the new prediction is exact: a failed stacking check stays a reason on it and the result
// is false, so no caller takes the replacement as proven. Nothing (false) for an absent or
// invalid state, an empty name, token 0 or no replaced token.
bool record_source_output_replacement(SourcePageOutputOwnershipState* state,
                                      SourceOutputReplacementTransaction transaction);

// True when `a` paints above `b`, false when below, empty when the facts cannot be ordered.
std::optional<bool> compare_word_layers(const WordLayerFact& a, const WordLayerFact& b);

}  // namespace morvent::conversion::docx
