#pragma once

#include <cstdint>
#include <vector>

#include "analysis/rows/source_flow_context.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// `right` (not left of `left`) does not continue `left`: a separating rule stands between
// them, or they come from different source text objects with other text painted between.
bool source_edges_are_discontinuous(const nimbel::common::Char* left,
                                    const nimbel::common::Char* right,
                                    const std::vector<uint32_t>& paint_orders,
                                    const std::vector<nimbel::common::PathObject>* paths,
                                    const SourceFlowPathContext* context);

// Groups spans, already split and ordered, into rows of continuous source text: a span joins
// the current row when it merges with one of its spans on a shared baseline and no rule or
// source break stands between the row's right edge and the span's left edge.
std::vector<std::vector<nimbel::common::TextSpan>> group_source_continuous_visual_rows(
    const std::vector<nimbel::common::TextSpan>& spans, const std::vector<uint32_t>& paint_orders,
    const std::vector<nimbel::common::PathObject>* paths, const SourceFlowPathContext* context);

}  // namespace morvent::utils
