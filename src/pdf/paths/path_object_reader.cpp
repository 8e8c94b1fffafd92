/*
 * Builds one page-model path from a PDFium path object. Box, clip paths, segments, paint and
 * compositing are read in turn into one record, with geometry mapped through the matrices and
 * flipped to screen coordinates. Clipping comes last, because it works on the finished record and
 * its result replaces the path when something is left. One segment reader serves both kinds of
 * geometry: lenient for the path itself, where bad segments are skipped, and strict for clip
 * paths, where one bad segment gives up the whole clip.
 */
#include "pdf/paths/path_object_reader.h"

#include <functional>
#include <optional>

#include "model/vel_logger.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/paths/advanced_paths.h"
#include "pdf/paths/engine_matrices.h"
#include "pdf/paths/path_clipping.h"
#include "pdf/paths/path_transforms.h"

namespace morvent::base {
namespace {

using nimbel::common::ClipPath;
using nimbel::common::Color;
using nimbel::common::PathClipState;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;

// Longest dash array read from a document; a longer one is logged and left out.
constexpr int kMaxDashCount = 1024;
// The engine's interface does not give the fill rule of a clip path: clips read as nonzero.
constexpr int kClipFillNonZero = 2;

// Segments of a path or of one clip path, read in order by index (null when unreadable).
using SegmentAt = std::function<engine::FPDF_PATHSEGMENT(int)>;

// A failed read returns no commands, so half-read geometry is not passed on.
struct SegmentRead {
  bool ok = true;  // false: an incomplete curve or an unknown segment type
  std::vector<PathCommand> commands;
};

// Turns segments into commands. A curve takes three curve segments; `strict` (clip paths)
// fails on an incomplete curve or another segment type, otherwise they are skipped (a curve
// cut short by the end of the list still honours its close flag).
SegmentRead read_segments(const engine::PdfiumApi& api, int count, const SegmentAt& segment_at,
                          const engine::FS_MATRIX& matrix, float height, bool strict) {
  SegmentRead read;
  const auto point_of = [&](engine::FPDF_PATHSEGMENT segment) {
    float x = 0, y = 0;
    api.FPDFPathSegment_GetPoint(segment, &x, &y);
    return PathTransforms::transform_to_screen_coordinate_system({x, y}, matrix, height);
  };
  const auto is_curve = [&](engine::FPDF_PATHSEGMENT segment) {
    return segment != nullptr &&
           api.FPDFPathSegment_GetType(segment) == engine::kFpdfSegmentBezierTo;
  };
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PATHSEGMENT segment = segment_at(i);
    if (segment == nullptr) {
      if (strict) return {false, {}};
      continue;
    }
    switch (api.FPDFPathSegment_GetType(segment)) {
      case engine::kFpdfSegmentLineTo:
        read.commands.push_back({ShapeType::kLineTo, {point_of(segment)}});
        break;
      case engine::kFpdfSegmentMoveTo:
        read.commands.push_back({ShapeType::kMoveTo, {point_of(segment)}});
        break;
      case engine::kFpdfSegmentBezierTo: {
        // A curve at i needs i + 1 and i + 2 as well: with count = 5 a curve may start at 2 and
        // use 2, 3 and 4, but one starting at 3 is incomplete.
        if (i + 2 >= count) {
          if (strict) return {false, {}};
          break;  // no command, but the close flag below still applies
        }
        engine::FPDF_PATHSEGMENT second = segment_at(i + 1);
        engine::FPDF_PATHSEGMENT third = segment_at(i + 2);
        if (!is_curve(second) || !is_curve(third)) {
          if (strict) return {false, {}};
          // Skips just this segment, and its close flag with it. The next one is looked at afresh
          // and may itself start a complete curve.
          continue;
        }
        read.commands.push_back(
            {ShapeType::kCurveTo, {point_of(segment), point_of(second), point_of(third)}});
        i += 2;
        // The close flag is then read from the curve's end segment, the one that finishes the
        // drawing step.
        segment = third;
        break;
      }
      default:
        if (strict) return {false, {}};
        continue;
    }
    if (api.FPDFPathSegment_GetClose(segment)) read.commands.push_back({ShapeType::kClose, {}});
  }
  return read;
}

using ColorQuery = engine::FPDF_BOOL (*)(engine::FPDF_PAGEOBJECT, unsigned int*, unsigned int*,
                                         unsigned int*, unsigned int*);

// The colour of a query; the record's default where the query fails.
Color read_color(ColorQuery query, engine::FPDF_PAGEOBJECT object) {
  unsigned int r = 0, g = 0, b = 0, a = 255;
  // A failed query gives the default colour and not the starting values above, which could be
  // partly overwritten.
  if (!query(object, &r, &g, &b, &a)) return Color{};
  return {static_cast<int32_t>(r), static_cast<int32_t>(g), static_cast<int32_t>(b),
          static_cast<int32_t>(a)};
}

// 1 round, 2 projecting square (cap) or bevel (join), else 0.
int32_t line_style(int engine_value) {
  // Any other value, such as the -1 PDFium returns on failure, becomes 0.
  return engine_value == 1 || engine_value == 2 ? engine_value : 0;
}

void read_dash(const engine::PdfiumApi& api, engine::FPDF_PAGEOBJECT object, PathObject& path) {
  const int count = api.FPDFPageObj_GetDashCount(object);
  if (count > kMaxDashCount) {
    log_format(kLogDebug, "Path dash array skipped. count={}, limit={}", count, kMaxDashCount);
  } else if (count > 0) {
    std::vector<float> dashes(static_cast<std::size_t>(count), 0.0f);
    // The record gets the dashes only after a successful read, so a failure leaves its array as it
    // was and not filled with zeros.
    if (api.FPDFPageObj_GetDashArray(object, dashes.data(), dashes.size())) {
      path.dash_array = std::move(dashes);
    }
  }
  // Read even when there is no dash array or it was skipped; on failure the record keeps its own
  // phase.
  float phase = 0.0f;
  if (api.FPDFPageObj_GetDashPhase(object, &phase)) path.dash_phase = phase;
}

void read_paint(const engine::PdfiumApi& api, engine::FPDF_PAGEOBJECT object,
                const engine::FS_MATRIX& full_matrix, PathObject& path) {
  int fill_mode = engine::kFpdfFillNone;
  engine::FPDF_BOOL stroke = 0;
  if (!api.FPDFPath_GetDrawMode(object, &fill_mode, &stroke)) {
    // Without a draw mode the path counts as neither filled nor stroked, and its colours stay at
    // the record's defaults.
    fill_mode = engine::kFpdfFillNone;
    stroke = 0;
  }
  path.has_fill = fill_mode != engine::kFpdfFillNone;
  if (path.has_fill) {
    path.fill_color = read_color(api.FPDFPageObj_GetFillColor, object);
    path.even_odd_fill = fill_mode == engine::kFpdfFillAlternate;
  }
  path.has_stroke = stroke != 0;
  if (!path.has_stroke) return;
  path.stroke_color = read_color(api.FPDFPageObj_GetStrokeColor, object);
  float width = 0.0f;
  if (api.FPDFPageObj_GetStrokeWidth(object, &width)) {
    // The engine gives the width in the object's own space, so it is scaled by the full matrix to
    // match the mapped segments.
    path.stroke_width =
        PathObjectReader::compute_approx_transformed_stroke_width(width, full_matrix);
  }
  read_dash(api, object, path);
  path.line_cap = line_style(api.FPDFPageObj_GetLineCap(object));
  path.line_join = line_style(api.FPDFPageObj_GetLineJoin(object));
}

// The unclipped path, or the clipped one when clipping leaves something.
PathObject apply_clip_paths(PathObject path) {
  PathObject clipped = PathClipping::get_clipped_path_object(path);
  // No commands means that nothing was left or that clipping failed. Either way the original
  // geometry is kept and only the state tells the cases apart; path grouping later drops paths
  // marked as clipped away.
  if (clipped.commands.empty()) {
    path.clip_state = clipped.clip_state;
    return path;
  }
  // The clipped record comes back without clip paths, so they are moved over from the original,
  // which must wait until the clipping that reads them is done.
  clipped.clip_paths = std::move(path.clip_paths);
  clipped.clip_state = PathClipState::kClipped;
  return clipped;
}

}  // namespace

PathObject PathObjectReader::extract_path_from_page_object(engine::FPDF_PAGEOBJECT object,
                                                           float page_height,
                                                           const engine::FS_MATRIX& matrix) {
  PathObject path;
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (object == nullptr || api == nullptr) return path;
  if (const std::optional<engine::FS_RECTF> box = engine::object_bounds(object)) {
    // The bounds go through the containing matrix only, while the segments below also go through
    // the object's own matrix.
    path.bbox = flipped_box(box->left, box->bottom, box->right, box->top, matrix, page_height);
  }
  const engine::FS_MATRIX own = engine::object_matrix(object).value_or(engine::kIdentityMatrix);
  // The object's own matrix applies first, then the containing one. Swapping the arguments would
  // misplace any path whose matrices do not commute, such as a scale and a shift.
  const engine::FS_MATRIX full = concat_matrices(own, matrix);

  bool clip_failed = false;
  path.clip_paths = extract_clip_path_from_page_object(object, page_height, matrix, &clip_failed);
  // Failure is tested first because a failed read also returns an empty list, which would
  // otherwise pass for an object without clipping.
  path.clip_state = clip_failed               ? PathClipState::kNotApplied
                    : path.clip_paths.empty() ? PathClipState::kNoClip
                                              : PathClipState::kPending;

  const SegmentAt segment_at = [&](int i) { return api->FPDFPath_GetPathSegment(object, i); };
  path.commands =
      read_segments(*api, api->FPDFPath_CountSegments(object), segment_at, full, page_height, false)
          .commands;
  read_paint(*api, object, full, path);
  path.advanced_reason = resolve_advanced_path_reason(object);
  path.is_advanced = path.advanced_reason != nimbel::common::AdvancedPathReason::kNone;

  // Paint and compositing must be filled in by now, since the clipped record takes its paint from
  // this one.
  if (path.clip_state == PathClipState::kPending) return apply_clip_paths(std::move(path));
  return path;
}

std::vector<ClipPath> PathObjectReader::extract_clip_path_from_page_object(
    engine::FPDF_PAGEOBJECT object, float page_height, const engine::FS_MATRIX& matrix,
    bool* failed) {
  if (failed != nullptr) *failed = false;
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (object == nullptr || api == nullptr) return {};
  engine::FPDF_CLIPPATH clip = api->FPDFPageObj_GetClipPath(object);
  if (clip == nullptr) return {};
  const auto fail = [&]() {
    // One unreadable clip path discards those already read: clipping by only some of them would
    // leave too much of the path visible.
    if (failed != nullptr) *failed = true;
    return std::vector<ClipPath>{};
  };
  // An object without a clip path may still hand out an empty clip handle (count -1).
  const int path_count = api->FPDFClipPath_CountPaths(clip);
  std::vector<ClipPath> clips;
  for (int i = 0; i < path_count; ++i) {
    const SegmentAt segment_at = [&](int j) {
      return api->FPDFClipPath_GetPathSegment(clip, i, j);
    };
    const int segment_count = api->FPDFClipPath_CountPathSegments(clip, i);
    if (segment_count < 0) return fail();
    // Clip segments are mapped by the containing matrix alone, without the object's own matrix
    // that the path's segments get.
    SegmentRead read = read_segments(*api, segment_count, segment_at, matrix, page_height, true);
    if (!read.ok) return fail();
    clips.push_back({std::move(read.commands), kClipFillNonZero});
  }
  return clips;
}

float PathObjectReader::compute_approx_transformed_stroke_width(float width,
                                                                const engine::FS_MATRIX& matrix) {
  // One number stands for the whole matrix, so under uneven scaling the wider direction wins:
  // width 2 with scales 3 and 1 gives 6.
  return width * largest_scale_factor(matrix);
}

}  // namespace morvent::base
