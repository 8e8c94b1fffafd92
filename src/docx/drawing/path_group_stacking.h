#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "docx/drawing/path_group_mapping.h"
#include "docx/evidence/output_evidence_records.h"
#include "model/page.h"
#include "model/path_records.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// Where a path group stands against the page's text, images and predicted Word anchors, from the
// source paint order; every doubt resolves to the behind-text plane with a reason naming it.
namespace morvent::conversion::docx {

// The lowest and highest paint orders of the visible text of the index under the rect; none
// when no such text exists, the rect is not proper, the index is absent or invalid, or some
// overlapping text has no recorded order.
std::optional<std::pair<std::uint32_t, std::uint32_t>> overlapping_visible_text_source_paint_order(
    const nimbel::common::Rect& rect, const base::PdfSourcePageObjects* index);

// `bounds` are the group's visual bounds, `z_base` the caller's running z offset,
// `layout_objects` the page's layout objects, `index` may be null and `predicted_anchors` are
// the anchors predicted for the page's text outputs.
PathStackingDecision decide_path_group_stacking(
    const nimbel::common::Rect& bounds, const nimbel::common::PathGroup& group, std::int32_t z_base,
    const nimbel::common::Page& page, const std::vector<nimbel::common::Object>& layout_objects,
    const base::PdfSourcePageObjects* index, const std::vector<WordAnchorBarrierPredictionRecord>& predicted_anchors);

// True when a layout object of type header or footer holds the centre of valid bounds, edges
// included.
bool path_bounds_centre_in_header_or_footer(const nimbel::common::Rect& bounds,
                                            const std::vector<nimbel::common::Object>& layout_objects);

// The decision for a group on a header or footer: behind the text, at the relativeHeight of its
// last paint order when that has one, else of its layer index.
PathStackingDecision decide_header_footer_path_group_stacking(const nimbel::common::Rect& bounds,
                                                              const nimbel::common::PathGroup& group,
                                                              std::int32_t z_base,
                                                              const base::PdfSourcePageObjects* index);

}  // namespace morvent::conversion::docx
