/*
 * Gathers paths into groups by closeness on the page and in paint order. Paths are first joined
 * into sets with a union-find over their boxes, then each set is sorted by layer index and cut
 * where the index jumps, and each run becomes a group with its own box and layer. The page entry
 * filters its input and goes through the same merge as the table regrouping, which feeds it the
 * decomposed pieces of one group. The overlap query shares the box sweep but returns indices and
 * makes no layer cuts.
 */
#include "pdf/paths/path_groups.h"

#include <algorithm>
#include <cmath>

#include "pdf/paths/float_guards.h"
#include "pdf/paths/path_classification.h"
#include "utils/disjoint_set.h"

namespace morvent::base {
namespace {

using nimbel::common::PathClipState;
using nimbel::common::PathComponents;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

constexpr float kGroupJoinMargin = 2.0f;   // boxes this close count as overlapping
constexpr float kGroupBoxMargin = 1.0f;    // a group's box is this much larger on every side
constexpr std::int32_t kLayerGapForNewGroup = 2;
// Also the layer of a group without paths. Read as signed it is -1, so it sorts before layer 0 in
// merge_path_groups but last in the unsigned sort of append_layer_runs.
constexpr std::uint32_t kUnsetLayer = 0xFFFFFFFFu;

Rect widened(Rect box, float margin) {
  return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

// A box with a non-finite side overlaps nothing, so it cannot pull unrelated paths together.
bool boxes_overlap(const Rect& a, const Rect& b, float margin) {
  // Only one box grows, so the margin is the whole gap allowed: with 2, a box ending at x = 10
  // still reaches one starting at 11.5.
  return is_finite_rect(a) && is_finite_rect(b) && a.intersect(widened(b, margin), 0.0f);
}

float box_area(const Rect& box) { return box.width() * box.height(); }

// Joins every overlapping pair among `candidates`: boxes in left order are swept along x;
// boxes with a reversed extent are compared with everything.
void join_overlapping(const std::vector<PathObject>& paths,
                      const std::vector<std::int32_t>& candidates, float margin,
                      utils::DisjointSet& sets) {
  std::vector<std::int32_t> ordered;
  std::vector<std::int32_t> loose;
  for (const std::int32_t i : candidates) {
    const Rect& box = paths[i].bbox;
    // Dropped before the sort, since a NaN left edge would break the strict ordering
    // std::stable_sort needs.
    if (!is_finite_rect(box)) continue;
    (box.right >= box.left ? ordered : loose).push_back(i);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [&](std::int32_t a, std::int32_t b) {
    return paths[a].bbox.left < paths[b].bbox.left;
  });
  for (std::size_t a = 0; a < ordered.size(); ++a) {
    const Rect& first = paths[ordered[a]].bbox;
    for (std::size_t b = a + 1; b < ordered.size(); ++b) {
      const Rect& second = paths[ordered[b]].bbox;
      // Left edges ascend, so once one box starts too far right, the later ones do too. With
      // first.right = 10 and margin 2, a box starting at 12.5 ends the inner loop. The vertical
      // extent is left to boxes_overlap.
      if (!(second.left <= first.right + margin)) break;
      if (boxes_overlap(first, second, margin)) sets.join(ordered[b], ordered[a]);
    }
  }
  // With right below left, the stop test of the sweep could end too early, so these boxes are
  // tested against the ordered ones and then against each other.
  for (std::size_t a = 0; a < loose.size(); ++a) {
    for (const std::int32_t other : ordered) {
      if (boxes_overlap(paths[loose[a]].bbox, paths[other].bbox, margin)) {
        sets.join(other, loose[a]);
      }
    }
    for (std::size_t b = a + 1; b < loose.size(); ++b) {
      if (boxes_overlap(paths[loose[a]].bbox, paths[loose[b]].bbox, margin)) {
        sets.join(loose[b], loose[a]);
      }
    }
  }
}

// The sets of `sets` over 0..n-1, each ascending, ordered by their smallest member.
std::vector<std::vector<std::int32_t>> collect_sets(utils::DisjointSet& sets, std::int32_t n) {
  std::vector<std::vector<std::int32_t>> result;
  std::vector<std::int32_t> slot_of_root(n, -1);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto root = static_cast<std::int32_t>(sets.find(i));
    // A set gets its slot when its smallest member is met, which fixes the order: with n = 4 and 0
    // joined to 2, the result is {0, 2}, {1}, {3}. Indices that were never joined come out as sets
    // of one.
    if (slot_of_root[root] < 0) {
      slot_of_root[root] = static_cast<std::int32_t>(result.size());
      result.emplace_back();
    }
    result[slot_of_root[root]].push_back(i);
  }
  return result;
}

bool starts_new_run(std::uint32_t previous, std::uint32_t current) {
  if (previous == kUnsetLayer) return false;
  // Layers 5 and 6 stay together, 5 and 7 are cut. The difference is read as signed, so stepping
  // from layer 5 to the unset layer gives -6 and makes no cut.
  return static_cast<std::int32_t>(current - previous) >= kLayerGapForNewGroup;
}

// Copies of one set's paths in layer order, cut where the layer index jumps.
void append_layer_runs(const std::vector<PathObject>& paths,
                       const std::vector<std::int32_t>& members, std::vector<PathGroup>& out) {
  std::vector<PathObject> copies;
  copies.reserve(members.size());
  for (const std::int32_t i : members) copies.push_back(paths[i]);
  std::stable_sort(copies.begin(), copies.end(), [](const PathObject& a, const PathObject& b) {
    return a.layer_index < b.layer_index;
  });
  std::vector<PathObject> run;
  for (PathObject& path : copies) {
    // The comparison is with the previous path, not the start of the run: layers 3, 4, 5, 8 give
    // {3, 4, 5} and {8}.
    if (!run.empty() && starts_new_run(run.back().layer_index, path.layer_index)) {
      out.push_back(PathGrouping::setup_path_group(run));
      run.clear();
    }
    run.push_back(std::move(path));
  }
  if (!run.empty()) out.push_back(PathGrouping::setup_path_group(run));
}

}  // namespace

std::vector<PathGroup> PathGrouping::get_path_groups_for_page(const PathComponents& components,
                                                              float area) {
  std::vector<PathObject> paths;
  for (const auto* list : {&components.non_line_paths, &components.line_segments}) {
    for (const PathObject& path : *list) {
      if (path.clip_state != PathClipState::kClippedAway) paths.push_back(path);
    }
  }
  if (paths.empty()) return {};
  return get_float_path_groups(paths, area);
}

std::vector<PathGroup> PathGrouping::get_float_path_groups(const std::vector<PathObject>& paths,
                                                           float area) {
  std::vector<PathGroup> groups = merge_path_groups(paths, area);
  for (PathGroup& group : groups) {
    std::stable_sort(group.paths.begin(), group.paths.end(),
                     [](const PathObject& a, const PathObject& b) {
                       return a.layer_index < b.layer_index;
                     });
  }
  return groups;
}

std::vector<PathGroup> PathGrouping::merge_path_groups(const std::vector<PathObject>& paths,
                                                       float area) {
  if (paths.empty()) return {};
  const auto n = static_cast<std::int32_t>(paths.size());
  utils::DisjointSet sets(static_cast<std::size_t>(n));
  std::vector<std::int32_t> candidates;
  for (std::int32_t i = 0; i < n; ++i) {
    // Paths larger than half the area (a page background, say) form a group of their own.
    if (!(box_area(paths[i].bbox) > area * 0.5f)) candidates.push_back(i);
  }
  join_overlapping(paths, candidates, kGroupJoinMargin, sets);
  std::vector<PathGroup> groups;
  // The sets cover all n paths, not just the candidates, so the large ones left out above still
  // get their groups.
  for (const std::vector<std::int32_t>& members : collect_sets(sets, n)) {
    append_layer_runs(paths, members, groups);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const PathGroup& a, const PathGroup& b) {
    return static_cast<std::int32_t>(a.layer_index) < static_cast<std::int32_t>(b.layer_index);
  });
  return groups;
}

PathGroup PathGrouping::setup_path_group(const std::vector<PathObject>& paths) {
  PathGroup group;
  group.paths = paths;
  if (paths.empty()) {
    group.layer_index = kUnsetLayer;
    group.bbox = Rect{};
    return group;
  }
  // Takes the first path's layer as the group's, so callers pass the paths in ascending layer
  // order, as append_layer_runs does.
  group.layer_index = paths.front().layer_index;
  Rect box;
  for (const PathObject& path : paths) {
    // A zero box is replaced, not extended, so the union is not stretched to the page origin by
    // the starting value or by leading paths with zero boxes.
    if (box.is_zero()) {
      box = path.bbox;
      continue;
    }
    box.left = std::min(box.left, path.bbox.left);
    box.top = std::min(box.top, path.bbox.top);
    box.right = std::max(box.right, path.bbox.right);
    box.bottom = std::max(box.bottom, path.bbox.bottom);
  }
  // Boxes (10, 10, 20, 20) and (15, 5, 30, 12) unite to (10, 5, 30, 20), which is stored as (9, 4,
  // 31, 21).
  group.bbox = widened(box, kGroupBoxMargin);
  return group;
}

OverlapSets PathGrouping::union_find_path_object_for_overlap(const std::vector<PathObject>& paths,
                                                             float tolerance) {
  const auto n = static_cast<std::int32_t>(paths.size());
  utils::DisjointSet sets(static_cast<std::size_t>(n));
  // The sweep joins exactly the overlapping pairs the all-pairs test would.
  std::vector<std::int32_t> all(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i;
  // Unlike merge_path_groups, large boxes take part here too, so one page-sized box can link
  // everything it covers.
  join_overlapping(paths, all, tolerance, sets);
  OverlapSets result;
  for (std::int32_t i = 0; i < n; ++i) {
    result[static_cast<std::int32_t>(sets.find(i))].push_back(i);
  }
  return result;
}

std::vector<PathGroup> PathGroupReorganization::reorganize_line_segment_group_for_table(
    const PathGroup& group) {
  // The group's own box stands in for the page area: in a group of 100 by 40, a piece larger than
  // 2000 stays alone.
  return PathGrouping::merge_path_groups(PathClassification::decompose_for_base_path_objects(group),
                                         group.bbox.width() * group.bbox.height());
}

bool PathGroupReorganization::need_reorganize_for_table(const PathGroup& group) {
  if (group.paths.empty()) return false;
  // Up to three paths qualify whatever their shapes; a larger group qualifies only if none of its
  // paths is a line or dotted line.
  if (group.paths.size() <= 3) return true;
  return std::none_of(group.paths.begin(), group.paths.end(), [](const PathObject& path) {
    return path.shape_type == ShapeType::kLine || path.shape_type == ShapeType::kDottedLine;
  });
}

}  // namespace morvent::base
