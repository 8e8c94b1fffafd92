/*
 * Takes the thin rectangles out of a filled path so that each becomes a path object of its own.
 * split_rule_rectangles screens the path with may_split, has rectangle_pieces cut it at the
 * move-tos and classify the parts, then checks the rules against the larger rectangles. The output
 * list is touched only after these checks have passed. Which pieces count as rules rests wholly on
 * the shape type that PathClassification gives them.
 */
#include "pdf/paths/rule_rectangles.h"

#include <algorithm>

#include "pdf/paths/path_classification.h"

namespace morvent::base {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;

// Rectangles overlapping by less than this (points) in either direction only touch.
constexpr float kTouchTolerance = 0.01f;

// Eight commands are the least that two rectangles can have: a move-to and three line-tos each.
// Starting with a move-to is what lets rectangle_pieces append to its last subpath without
// checking that there is one.
bool may_split(const PathObject& path) {
  return path.has_fill && !path.has_stroke && !path.is_advanced && !path.has_soft_mask &&
         path.commands.size() >= 8 && path.commands.front().type == ShapeType::kMoveTo;
}

// `commands` (one subpath) as a classified piece of `source`.
PathObject piece_of(const PathObject& source, std::vector<PathCommand> commands) {
  PathObject piece = source.clone_with_same_properties();
  piece.clip_paths = source.clip_paths;
  piece.shape_type = ShapeType::kUnclassified;
  piece.commands = std::move(commands);
  PathClassification::calculate_bound_rects(piece);
  PathClassification::differentiate_path_object(piece, PathClassification::kShapeThreshold);
  return piece;
}

// One piece per subpath; empty when a subpath is not an axis-parallel rectangle or there are
// too many.
std::vector<PathObject> rectangle_pieces(const PathObject& path) {
  std::vector<std::vector<PathCommand>> subpaths;
  for (const PathCommand& command : path.commands) {
    if (command.type == ShapeType::kMoveTo) {
      if (subpaths.size() == RuleRectangles::kMaxRectangles) return {};
      subpaths.emplace_back();
    }
    subpaths.back().push_back(command);
  }
  std::vector<PathObject> pieces;
  for (std::vector<PathCommand>& commands : subpaths) {
    // Counted before the move below empties the vector.
    const std::size_t count = commands.size();
    PathObject piece = piece_of(path, std::move(commands));
    const bool rectangle = piece.shape_type == ShapeType::kDot || piece.shape_type == ShapeType::kLine ||
                           piece.shape_type == ShapeType::kRectangle;
    // Four to six commands cover a move-to and three line-tos, plus an optional closing line-to
    // and close.
    if (count < 4 || count > 6 || !rectangle) return {};
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Both directions must overlap: spans 0 to 10 and 9.995 to 20 share only 0.005, so such rectangles
// count as touching.
bool overlaps(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  return std::min(a.right, b.right) - std::max(a.left, b.left) > kTouchTolerance &&
         std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTouchTolerance;
}

bool is_rule(const PathObject& piece) { return piece.shape_type == ShapeType::kLine; }

}  // namespace

bool RuleRectangles::split_rule_rectangles(const PathObject& path, std::vector<PathObject>& out) {
  if (!may_split(path)) return false;
  std::vector<PathObject> pieces = rectangle_pieces(path);
  if (pieces.size() < 2 || std::none_of(pieces.begin(), pieces.end(), is_rule)) return false;
  // Tests at most about a million pairs, given kMaxRectangles.
  for (const PathObject& rule : pieces) {
    if (!is_rule(rule)) continue;
    for (const PathObject& other : pieces) {
      if (other.shape_type == ShapeType::kRectangle && overlaps(rule.bbox, other.bbox)) return false;
    }
  }
  std::vector<PathCommand> rest;
  for (PathObject& piece : pieces) {
    if (is_rule(piece)) {
      out.push_back(std::move(piece));
    } else {
      rest.insert(rest.end(), piece.commands.begin(), piece.commands.end());
    }
  }
  // The other subpaths go back into a single path, which is classified anew as a whole.
  if (!rest.empty()) out.push_back(piece_of(path, std::move(rest)));
  return true;
}

}  // namespace morvent::base
