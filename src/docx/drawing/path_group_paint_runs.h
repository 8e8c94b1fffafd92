#pragma once

#include <optional>
#include <vector>

#include "docx/drawing/path_group_mapping.h"
#include "model/path_records.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// A path group whose paths interleave with the text over it, cut into the run painted before that
// text and the run painted after it.
namespace morvent::conversion::docx {

// Exactly two runs, before and after the decision's text, each in source paint order with the
// parent's layer index; none unless the decision is a split with a known text range, every path's
// own source is an indexed path with a paint order outside that range, and both runs hold paths.
std::optional<std::vector<nimbel::common::PathGroup>> plan_path_group_paint_runs(
    const nimbel::common::PathGroup& group, const PathStackingDecision& decision,
    const base::PdfSourcePageObjects* index);

// The order of paths in merged groups: by first paint order when both ranges are valid and
// differ, else by layer index.
bool path_paint_order_less(const nimbel::common::PathObject& a, const nimbel::common::PathObject& b);

// The group's box as the union of its paths' boxes.
void set_path_group_box_to_paths(nimbel::common::PathGroup& group);

}  // namespace morvent::conversion::docx
