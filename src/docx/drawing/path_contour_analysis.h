#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/path_records.h"

// The subpaths of a filled path read as closed contours with boxes: how they nest, whether they
// stand apart, and why a compound fill cannot be written unchanged.
namespace morvent::conversion::common {

// Why a compound fill cannot be written unchanged and which operation it would need; every text
// is empty until set.
struct VectorPathFillRuleDiagnostics {
  bool analyzed = false;
  std::string blocker;
  bool even_odd = false;
  bool filled = false;
  bool stroked = false;
  std::uint64_t subpath_count = 0;  // move-to commands
  std::uint64_t contour_count = 0;  // closed contours collected
  std::uint64_t command_count = 0;
  std::uint64_t overlap_pairs = 0;
  std::uint64_t containment_pairs = 0;
  std::uint64_t disjoint_pairs = 0;
  std::uint64_t identical_pairs = 0;
  std::string topology;
  std::string overlap_kind;
  std::string segment_kind;
  std::string paint_kind;
  std::string overlap_class;
  std::string required_operation;
};

// One contour: its end points, its box and one point per move-to, line-to and curve.
struct ParityContour {
  nimbel::common::Point first;
  nimbel::common::Point last;
  nimbel::common::Point min_corner;
  nimbel::common::Point max_corner;
  std::uint64_t point_count = 0;
  bool started = false;
  bool closed = false;
};

enum class ContourPairRelation : std::uint8_t {
  kDisjoint,
  kOverlapping,
  kFirstContainsSecond,
  kSecondContainsFirst,
  kIdentical,
};

// The subpaths as closed contours; false when a command is malformed or a contour is open (an
// unclosed contour counts as closed when its ends lie within 0.25 pt, or always with
// `allow_implicit_close`), has fewer than 3 points or a box without area.
bool collect_closed_contours(const std::vector<nimbel::common::PathCommand>& commands,
                             std::vector<ParityContour>& contours, bool allow_implicit_close);

// The relation of two contour boxes, with a tolerance of 0.25 pt.
ContourPairRelation contour_pair_relation(const ParityContour& a, const ParityContour& b);

// The path's `move_to_count` contours are holes inside outer outlines one level deep: at least one
// containment, no contour inside two others, no overlap and no identical pair.
bool path_contours_are_nested(const nimbel::common::PathObject& path, std::uint64_t move_to_count);

// The path's `move_to_count` contours stand apart: no containment, overlap or identical pair.
bool path_contours_are_disjoint(const nimbel::common::PathObject& path, std::uint64_t move_to_count);

// The diagnostics of a filled path with `move_to_count` subpaths.
VectorPathFillRuleDiagnostics build_fill_rule_diagnostics(const nimbel::common::PathObject& path,
                                                          std::uint64_t move_to_count);

// The number of move-to commands.
std::uint64_t count_move_to_commands(const std::vector<nimbel::common::PathCommand>& commands);

}  // namespace morvent::conversion::common
