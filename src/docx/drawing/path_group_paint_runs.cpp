/*
 * Cuts a group whose paths were painted partly before and partly after the text over it into two
 * groups that can be stacked separately. Each path is placed by the paint order of its own source
 * record in the index, measured against the text range carried by the stacking decision. One path
 * that cannot be placed cancels the whole cut, so no group is split on partial facts. The
 * comparison and box helpers at the end also serve the merging of groups.
 */
#include "docx/drawing/path_group_paint_runs.h"

#include <algorithm>
#include <tuple>

#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PathGroup;
using nimbel::common::PathObject;

constexpr std::uint32_t kUnknown = PathStackingDecision::kUnknownPaint;

// The paint order of the path's own source when it is an indexed path; none otherwise.
std::optional<std::uint32_t> own_source_paint_order(const PathObject& path, const base::PdfSourcePageObjects& index) {
  if (path.source_object_id == 0) return std::nullopt;
  const base::PdfSourceObjectRecord* record = index.find_record(path.source_object_id);
  if (record == nullptr || record->type != base::PdfSourceObjectType::kPath ||
      record->paint_order == base::kNoSourcePaintOrder) {
    return std::nullopt;
  }
  return record->paint_order;
}

struct RunPath {
  std::uint32_t paint = 0;
  const PathObject* path = nullptr;
};

PathGroup make_run(std::vector<RunPath> members, std::uint32_t layer_index) {
  // Equal paint orders fall back to the source object id and then the fragment index, so fragments
  // of one source object keep their sequence.
  std::stable_sort(members.begin(), members.end(), [](const RunPath& a, const RunPath& b) {
    return std::tie(a.paint, a.path->source_object_id, a.path->source_fragment_index) <
           std::tie(b.paint, b.path->source_object_id, b.path->source_fragment_index);
  });
  PathGroup run;
  run.layer_index = layer_index;
  for (const RunPath& member : members) run.paths.push_back(*member.path);
  set_path_group_box_to_paths(run);
  return run;
}

}  // namespace

std::optional<std::vector<PathGroup>> plan_path_group_paint_runs(const PathGroup& group,
                                                                 const PathStackingDecision& decision,
                                                                 const base::PdfSourcePageObjects* index) {
  if (index == nullptr || !index->valid || decision.outcome != PathStackingDecision::kPaintRuns ||
      decision.text_first_paint == kUnknown || decision.text_last_paint == kUnknown) {
    return std::nullopt;
  }
  std::vector<RunPath> before;
  std::vector<RunPath> after;
  for (const PathObject& path : group.paths) {
    const auto paint = own_source_paint_order(path, *index);
    if (!paint) return std::nullopt;
    // With text painted from 10 to 20, a path at 9 joins the first run and one at 21 the second.
    // Paths at 10, 15 or 20 fall on neither side and end the split.
    if (*paint < decision.text_first_paint) {
      before.push_back({*paint, &path});
    } else if (*paint > decision.text_last_paint) {
      after.push_back({*paint, &path});
    } else {
      return std::nullopt;
    }
  }
  if (before.empty() || after.empty()) return std::nullopt;
  std::vector<PathGroup> runs;
  runs.push_back(make_run(std::move(before), group.layer_index));
  runs.push_back(make_run(std::move(after), group.layer_index));
  return runs;
}

bool path_paint_order_less(const PathObject& a, const PathObject& b) {
  if (a.has_source_paint_order && b.has_source_paint_order && a.source_paint_order_first != b.source_paint_order_first) {
    return a.source_paint_order_first < b.source_paint_order_first;
  }
  return a.layer_index < b.layer_index;
}

void set_path_group_box_to_paths(PathGroup& group) {
  // Clearing the box first makes the result depend on the paths alone, so visual bounds stored in
  // the group earlier do not widen it.
  group.bbox = {};
  for (const PathObject& path : group.paths) group.bbox.union_rect(path.bbox, false);
}

}  // namespace morvent::conversion::docx
