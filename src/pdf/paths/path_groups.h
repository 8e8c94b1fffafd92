#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/path_records.h"

namespace morvent::base {

using OverlapSets = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

// Groups of paths that touch and follow each other in paint order (static members of
// `PDFPathUtils`).
class PathGrouping {
 public:
  // Groups both lists of the page's paths, leaving out paths clipped away.
  static std::vector<nimbel::common::PathGroup> get_path_groups_for_page(
      const nimbel::common::PathComponents& components, float area);
  // `merge_path_groups` with each group's paths in ascending layer order.
  static std::vector<nimbel::common::PathGroup> get_float_path_groups(
      const std::vector<nimbel::common::PathObject>& paths, float area);
  // Paths larger than half of `area` stay alone; overlapping paths join; a set splits where
  // its layer indices jump by 2 or more.
  static std::vector<nimbel::common::PathGroup> merge_path_groups(
      const std::vector<nimbel::common::PathObject>& paths, float area);
  static nimbel::common::PathGroup setup_path_group(
      const std::vector<nimbel::common::PathObject>& paths);
  // Representative index to the ascending indices of its set, for boxes overlapping within
  // `tolerance`.
  static OverlapSets union_find_path_object_for_overlap(
      const std::vector<nimbel::common::PathObject>& paths, float tolerance);
};

// Regrouping of one path group for table analysis (static members of `PDFPath`).
class PathGroupReorganization {
 public:
  static std::vector<nimbel::common::PathGroup> reorganize_line_segment_group_for_table(
      const nimbel::common::PathGroup& group);
  static bool need_reorganize_for_table(const nimbel::common::PathGroup& group);
};

}  // namespace morvent::base
