/*
 * Cuts a path by its clip paths and reports the outcome in the clip state. The path is flattened
 * to polylines, intersected as closed areas when filled and as open lines otherwise, and written
 * back as move-to and line-to commands, from which shape and box are derived anew. A flattening or
 * intersection that fails is kept apart from a cut that leaves nothing.
 */
#include "pdf/paths/path_clipping.h"

#include <optional>

#include "utils/clipper_adapter.h"
#include "pdf/paths/path_classification.h"
#include "pdf/paths/path_flattening.h"
#include "pdf/paths/rect_line_clip.h"

namespace morvent::base {
namespace {

using nimbel::common::ClipPath;
using nimbel::common::PathClipState;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;
using utils::clipper::FillRule;
using utils::clipper::PathsD;

constexpr int kClipFillNonZero = 2;

// One rule for subject and clip: the clip's own (nonzero winding, else even-odd).
FillRule clip_rule(const ClipPath& clip) {
  return clip.fill_type == kClipFillNonZero ? FillRule::kNonZero : FillRule::kEvenOdd;
}

using Intersect = std::optional<PathsD> (*)(const PathsD&, const PathsD&, FillRule);

// The subject cut by every clip in turn; nullopt when a clip cannot be flattened or clipped.
std::optional<PathsD> clip_by_each(PathsD subject, const std::vector<ClipPath>& clips,
                                   Intersect intersect) {
  for (const ClipPath& clip : clips) {
    PathsD clip_paths;
    // One clip that cannot be flattened gives up the whole cut; skipping it would leave parts
    // visible that the clip hides.
    if (!export_path_object_to_paths_d(clip, clip_paths)) return std::nullopt;
    std::optional<PathsD> solution = intersect(subject, clip_paths, clip_rule(clip));
    if (!solution) return std::nullopt;
    // Each result is the next subject, so only what lies in every clip remains; with no clips the
    // subject returns unchanged.
    subject = std::move(*solution);
  }
  return subject;
}

std::optional<PathsD> clip_strokes(PathsD subject, const std::vector<ClipPath>& clips) {
  if (const std::optional<ClipBox> box = rectangular_clip_box(clips)) {
    return clip_polylines_to_box(subject, *box);
  }
  return clip_by_each(std::move(subject), clips, utils::clipper::intersect_open);
}

void set_polyline_commands(PathObject& path, const PathsD& polylines) {
  for (const auto& line : polylines) {
    if (line.empty()) continue;
    // Three points become move-to, line-to, line-to; no close is written, even for a filled area.
    ShapeType type = ShapeType::kMoveTo;
    for (const auto& point : line) {
      path.commands.push_back({type, {{static_cast<float>(point.x), static_cast<float>(point.y)}}});
      type = ShapeType::kLineTo;
    }
  }
}

}  // namespace

PathObject PathClipping::get_clipped_path_object(const PathObject& path) {
  PathObject result = path.clone_with_same_properties();
  PathsD subject;
  std::optional<PathsD> solution;
  if (export_path_object_to_paths_d(path, subject)) {
    solution = path.has_fill ? clip_by_each(std::move(subject), path.clip_paths,
                                            utils::clipper::intersect_closed)
                             : clip_strokes(std::move(subject), path.clip_paths);
  }
  // No commands are written in this case, so the shape must be taken from the source path.
  if (!solution) {
    result.clip_state = PathClipState::kNotApplied;
    return result;
  }
  set_polyline_commands(result, *solution);
  PathClassification::differentiate_path_object(result, PathClassification::kShapeThreshold);
  // Here the cut succeeded and left nothing, unlike the unset solution above.
  if (result.commands.empty()) {
    result.clip_state = PathClipState::kClippedAway;
    return result;
  }
  PathClassification::calculate_bound_rects(result);
  result.clip_state = PathClipState::kClipped;
  return result;
}

}  // namespace morvent::base
