/*
 * Turns path groups into units that carry a stacking decision, and merges the vector units of one
 * plane into a single group. Appending decides each group and splits it into paint runs where
 * possible; settling then withdraws units whose overlaps make a merge unsound, and merging
 * collects what remains. Settling belongs before merging, because the merge relies on the
 * vector_preservable flags and does not test overlaps itself. A merged unit marks its sources as
 * consumed, and later calls skip them. The last function records which output picture owns a
 * group's paths.
 */
#include "docx/drawing/path_overload_units.h"

#include <algorithm>

#include "docx/drawing/path_group_paint_runs.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "pdf/paths/path_render.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr std::uint32_t kUnknown = PathStackingDecision::kUnknownPaint;

bool overlap_with_area(const Rect& a, const Rect& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// True when another live unit that is not preservable, or lies in the other plane, overlaps this one.
bool blocked(const std::vector<PathOverloadUnit>& units, std::size_t i) {
  for (std::size_t j = 0; j < units.size(); ++j) {
    if (j == i || units[j].consumed) continue;
    // A merged group has one plane and one height, so an overlapping unit that stays outside it
    // could change its place relative to these paths. A unit that cannot be preserved blocks from
    // either plane.
    const bool conflicting =
        !units[j].vector_preservable || units[j].decision.behind_text != units[i].decision.behind_text;
    if (conflicting && overlap_with_area(units[i].group.bbox, units[j].group.bbox)) return true;
  }
  return false;
}

int overload_class_of(const PathStackingDecision& decision, bool& preservable) {
  if (decision.outcome == PathStackingDecision::kPaintRuns) {
    // The flag is both input and output: an unsplit or image-ambiguous decision clears it even if
    // the paths themselves could be kept as vectors.
    preservable = false;
    return PathOverloadUnit::kUnsplitPaintRuns;
  }
  if (decision.image_overlap_count > 0 && (!decision.image_order_known || decision.image_interleaved)) {
    preservable = false;
    return PathOverloadUnit::kImageOrderUnknown;
  }
  return preservable ? PathOverloadUnit::kPreservable : PathOverloadUnit::kNotPreservable;
}

bool all_paths_ordered(const PathGroup& group) {
  return std::all_of(group.paths.begin(), group.paths.end(), [](const PathObject& path) {
    return path.has_source_paint_order && path.source_paint_order_first != kUnknown &&
           path.source_paint_order_last != kUnknown && path.source_paint_order_first <= path.source_paint_order_last;
  });
}

// Largest of two paint indices where kUnknown is none; `smallest` takes the smallest instead.
std::uint32_t known_extreme(std::uint32_t a, std::uint32_t b, bool smallest) {
  if (a == kUnknown) return b;
  if (b == kUnknown) return a;
  return smallest ? std::min(a, b) : std::max(a, b);
}

// The z-order index between the images painted before (latest L) and after (earliest E) the
// merged units, at least their last paint order P.
std::uint32_t merged_z_index(std::uint32_t latest_before, std::uint32_t earliest_after,
                                            std::uint32_t last_paint) {
  // With images at 10 before and 20 after, a last paint of 15 gives 15, 8 is raised to 11, and 25
  // is lowered to 19. The limit under the later image wins over the last paint order.
  std::uint32_t z = latest_before == kUnknown ? last_paint : std::max(latest_before + 1, last_paint);
  if (earliest_after != kUnknown && earliest_after - 1 < z) z = earliest_after - 1;
  return z;
}

}  // namespace

void append_path_overload_units(std::vector<PathOverloadUnit>& units, const PathGroup& group, std::int32_t z_base,
                                const nimbel::common::Page& page, const std::vector<nimbel::common::Object>& layout_objects,
                                const base::PdfSourcePageObjects* index,
                                const std::vector<WordAnchorBarrierPredictionRecord>& predicted_anchors) {
  if (group.paths.empty()) return;
  const Rect bounds = path_group_visual_bounds(group);
  const bool bounds_valid = bounds.valid(-1.0f);
  PathGroup copy = group;
  // The overlap tests during settling read group.bbox, so the unit's copy carries the visual
  // bounds. The decision is still made on the unchanged group.
  if (bounds_valid) copy.bbox = bounds;
  if (bounds_valid && path_bounds_centre_in_header_or_footer(bounds, layout_objects)) {
    // A header or footer unit is stored as not preservable, which keeps it out of merging and lets
    // it block body units that it overlaps.
    units.push_back({std::move(copy), decide_header_footer_path_group_stacking(bounds, group, z_base, index), z_base,
                     false, false, PathOverloadUnit::kHeaderFooter});
    return;
  }
  const PathStackingDecision decision =
      decide_path_group_stacking(bounds, group, z_base, page, layout_objects, index, predicted_anchors);
  if (decision.outcome == PathStackingDecision::kPaintRuns) {
    if (const auto runs = plan_path_group_paint_runs(group, decision, index)) {
      std::int32_t run_z = z_base;
      for (const PathGroup& run : *runs) {
        // Each run is decided afresh, as its own bounds may meet different text and images. With a
        // base of 100 and three paths in the first run, the second starts at 103.
        append_path_overload_units(units, run, run_z, page, layout_objects, index, predicted_anchors);
        run_z += std::max(1, static_cast<int>(run.paths.size()));
      }
      return;
    }
  }
  bool preservable = bounds_valid && base::PDFPathRender::can_preserve_path_group_semantics(copy);
  const int overload_class = overload_class_of(decision, preservable);
  units.push_back({std::move(copy), decision, z_base, preservable, false, overload_class});
}

void settle_path_overload_merge_candidates(std::vector<PathOverloadUnit>& units) {
  // A unit that loses its flag becomes a blocker for its neighbours, so passes repeat until
  // nothing changes. If C is not preservable and overlaps B, and B overlaps A, the first pass may
  // withdraw B and the next A. The loop ends because flags only go from true to false.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (units[i].vector_preservable && !units[i].consumed && blocked(units, i)) {
        units[i].vector_preservable = false;
        changed = true;
      }
    }
  }
}

std::optional<PathOverloadUnit> merge_path_overload_plane(std::vector<PathOverloadUnit>& units, bool behind_text) {
  std::vector<PathOverloadUnit*> eligible;
  for (PathOverloadUnit& unit : units) {
    if (unit.vector_preservable && !unit.consumed && unit.decision.behind_text == behind_text) eligible.push_back(&unit);
  }
  if (eligible.empty()) return std::nullopt;
  // Decision fields not updated below, such as the reason and the bounds, keep the values of the
  // first eligible unit.
  PathOverloadUnit merged = *eligible.front();
  merged.group.paths.clear();
  std::uint32_t latest_before = kUnknown;
  std::uint32_t earliest_after = kUnknown;
  std::uint32_t last_paint = kUnknown;
  for (const PathOverloadUnit* unit : eligible) {
    const PathGroup& group = unit->group;
    merged.group.paths.insert(merged.group.paths.end(), group.paths.begin(), group.paths.end());
    merged.group.layer_index = std::max(merged.group.layer_index, group.layer_index);
    merged.z_base = std::min(merged.z_base, unit->z_base);
    merged.decision.z_order = std::max(merged.decision.z_order, unit->decision.z_order);
    latest_before = known_extreme(latest_before, unit->decision.latest_image_before, false);
    earliest_after = known_extreme(earliest_after, unit->decision.earliest_image_after, true);
    // A group with even one unordered path adds nothing to the last paint order. If no group adds
    // one, the merged height is the highest height among the units.
    if (!all_paths_ordered(group)) continue;
    for (const PathObject& path : group.paths) last_paint = known_extreme(last_paint, path.source_paint_order_last, false);
  }
  if (merged.group.paths.size() < 2) return std::nullopt;
  // An image at 10 before and one at 11 after leave no index between them, while 10 and 12 leave
  // 11. The 64-bit sum keeps the addition from wrapping.
  if (latest_before != kUnknown && earliest_after != kUnknown && std::uint64_t{latest_before} + 1 >= earliest_after) {
    return std::nullopt;
  }
  if (last_paint != kUnknown) {
    const auto z = checked_word_overlay_z_order(merged_z_index(latest_before, earliest_after, last_paint),
                                                static_cast<std::uint32_t>(std::max(merged.z_base, 0)));
    if (!z) return std::nullopt;
    merged.decision.z_order = *z;
  }
  std::stable_sort(merged.group.paths.begin(), merged.group.paths.end(), path_paint_order_less);
  set_path_group_box_to_paths(merged.group);
  // Units that can be preserved one by one are checked again as a whole, since joining and sorting
  // their paths gives a different group.
  if (!base::PDFPathRender::can_preserve_path_group_semantics(merged.group)) return std::nullopt;
  // Units are marked only after every check has passed, so a merge that gives up leaves them
  // available to the caller.
  for (PathOverloadUnit* unit : eligible) unit->consumed = true;
  return merged;
}

bool adopt_visual_image_for_path_group(nimbel::common::ImageObject* image, const PathGroup& group,
                                       SourcePageOutputOwnershipState* state) {
  if (image == nullptr) return false;
  const bool valid_state = state != nullptr && state->valid;
  if (image->source_output_token != 0) {
    const std::uint64_t token = image->source_output_token;
    if (valid_state) {
      const auto record = std::find_if(state->records.begin(), state->records.end(),
                                       [token](const SourceOutputOwnershipRecord& r) { return r.token == token; });
      // A picture already recorded exactly as a path group's output just gains these paths. For
      // other tokens the existing output is taken over as a path output instead.
      if (record != state->records.end() && record->kind == SourceOutputKind::kPathGroupPicture && record->exact) {
        return extend_source_path_output(state, token, group);
      }
    }
    return adopt_source_visual_as_path_output(state, token, group);
  }
  if (state == nullptr) return false;
  // The record count and serial are saved so that a registration without an exact path-group
  // record can be undone. The image then keeps its zero token, and the next registration starts
  // from the same serial.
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
