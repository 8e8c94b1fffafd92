#pragma once

#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "model/page.h"

namespace morvent::core {

// Rules under or through the lines become underline and strike-out strokes of the page, and
// filled rectangles behind their words highlight fills; the paths used leave the page and are
// reported. In a table, `cell` is the lines' cell: a fill covering it stays the cell's shading.
void match_page_decorations(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page,
                            const utils::PathConsumedSink& on_path_consumed,
                            const nimbel::common::Rect* cell = nullptr);

// The page's highlights, decoration strokes and links style the spans they cover.
void apply_page_shapes(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page);

}  // namespace morvent::core
