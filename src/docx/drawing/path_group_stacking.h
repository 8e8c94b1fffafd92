#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "docx/drawing/path_group_mapping.h"
#include "model/path_records.h"

namespace morvent::base {
class PdfPageObjectIndex;
}  // namespace morvent::base

// Where a path group stands against the page's text, from the source paint order.
namespace morvent::conversion::docx {

// The lowest and highest paint orders of the visible text of the index under the rect; none
// when no such text exists, the rect is not proper, the index is absent or invalid, or some
// overlapping text has no recorded order.
std::optional<std::pair<std::uint32_t, std::uint32_t>> overlapping_visible_text_source_paint_order(
    const nimbel::common::Rect& rect, const base::PdfPageObjectIndex* index);

// Behind the text unless the group is painted after all the text it overlaps; split into paint
// runs when overlapping text is painted between its paths. The relativeHeight follows the
// group's first paint order, sub-ordered by the path ordinal.
PathStackingDecision decide_path_group_stacking(const nimbel::common::Rect& bounds,
                                                const nimbel::common::PathGroup& group, int ordinal,
                                                const base::PdfPageObjectIndex* index);

// The group's paths cut wherever overlapping visible text is painted between two of them, in
// paint order; none when the decision is not a split or the order is unknown.
std::optional<std::vector<nimbel::common::PathGroup>> plan_path_group_paint_runs(
    const nimbel::common::PathGroup& group, const PathStackingDecision& decision,
    const base::PdfPageObjectIndex* index);

// A group of the given paths with their union box and first layer index.
nimbel::common::PathGroup make_path_group(std::vector<nimbel::common::PathObject> paths);

}  // namespace morvent::conversion::docx
