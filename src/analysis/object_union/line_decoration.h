#pragma once

#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "model/page.h"

namespace morvent::core {

// Rules under or through the lines (at most 2 points thick) become underline and strike-out
// strokes of the page; the rules used leave the page's line segments and are reported.
void match_page_strokes(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page,
                        const utils::PathConsumedSink& on_path_consumed);

// The page's highlights, decoration strokes and links style the spans they cover.
void apply_page_shapes(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page);

}  // namespace morvent::core
