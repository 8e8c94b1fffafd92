#include "docx/drawing/path_overload_units.h"

#include <algorithm>

#include "pdf/paths/path_render.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Rect;

bool overlap_with_area(const Rect& a, const Rect& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// True when another live unit that stays vector, or lies in the other plane, overlaps this one.
bool blocked(const std::vector<PathOverloadUnit>& units, const std::vector<Rect>& bounds, std::size_t i) {
  for (std::size_t j = 0; j < units.size(); ++j) {
    if (j == i || units[j].consumed) continue;
    const bool conflicting = !units[j].merge_candidate ||
                             units[j].decision.behind_text != units[i].decision.behind_text;
    if (conflicting && overlap_with_area(bounds[i], bounds[j])) return true;
  }
  return false;
}

}  // namespace

void append_path_overload_units(std::vector<PathOverloadUnit>& units, const nimbel::common::PathGroup& group,
                                int ordinal, const base::PdfPageObjectIndex* index) {
  const PathStackingDecision decision =
      decide_path_group_stacking(path_group_visual_bounds(group), group, ordinal, index);
  const auto runs = plan_path_group_paint_runs(group, decision, index);
  if (!runs) {
    nimbel::common::PathGroup probe = group;
    probe.bbox = path_group_visual_bounds(group);
    const bool preservable = probe.bbox.valid() && base::PDFPathRender::can_preserve_path_group_semantics(probe);
    const int overload_class = preservable ? PathOverloadUnit::kSurvivesRaster : PathOverloadUnit::kVisual;
    units.push_back({group, decision, ordinal, true, false, overload_class});
    return;
  }
  int run_ordinal = ordinal;
  for (const auto& run : *runs) {
    const PathStackingDecision run_decision =
        decide_path_group_stacking(path_group_visual_bounds(run), run, run_ordinal, index);
    units.push_back({run, run_decision, run_ordinal, false, false, PathOverloadUnit::kPaintRun});
    run_ordinal += std::max(1, static_cast<int>(run.paths.size()));
  }
}

void settle_path_overload_merge_candidates(std::vector<PathOverloadUnit>& units) {
  std::vector<Rect> bounds;
  bounds.reserve(units.size());
  for (const auto& unit : units) bounds.push_back(path_group_visual_bounds(unit.group));
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (units[i].merge_candidate && !units[i].consumed && blocked(units, bounds, i)) {
        units[i].merge_candidate = false;
        changed = true;
      }
    }
  }
}

std::optional<PathOverloadUnit> merge_path_overload_plane(std::vector<PathOverloadUnit>& units, bool behind) {
  std::optional<PathOverloadUnit> merged;
  std::vector<nimbel::common::PathObject> paths;
  for (auto& unit : units) {
    if (!unit.merge_candidate || unit.consumed || unit.decision.behind_text != behind) continue;
    if (!merged) merged = unit;
    paths.insert(paths.end(), unit.group.paths.begin(), unit.group.paths.end());
    unit.consumed = true;
  }
  if (merged) merged->group = make_path_group(std::move(paths));
  return merged;
}

bool adopt_visual_image_for_path_group(nimbel::common::ImageObject* image, const nimbel::common::PathGroup& group,
                                       SourcePageOutputOwnershipState* state) {
  if (image == nullptr) return false;
  const bool valid_state = state != nullptr && state->valid;
  if (image->source_output_token != 0) {
    const std::uint64_t token = image->source_output_token;
    if (valid_state) {
      const auto record = std::find_if(state->records.begin(), state->records.end(),
                                       [token](const SourceOutputOwnershipRecord& r) { return r.token == token; });
      if (record != state->records.end() && record->kind == SourceOutputKind::kPathGroupPicture && record->exact) {
        return extend_source_path_output(state, token, group);
      }
    }
    return adopt_source_visual_as_path_output(state, token, group);
  }
  if (state == nullptr) return false;
  const std::size_t count = state->records.size();
  const std::uint32_t serial = state->next_output_serial;
  const std::uint64_t token = register_source_path_output(state, SourceOutputKind::kPathGroupPicture, group);
  if (state->records.size() > count && state->records.back().kind == SourceOutputKind::kPathGroupPicture &&
      state->records.back().exact) {
    image->source_output_token = token;
    return true;
  }
  state->records.resize(count);
  state->next_output_serial = serial;
  return false;
}

}  // namespace morvent::conversion::docx
