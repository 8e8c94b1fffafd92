#pragma once

#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "model/annotation_shapes.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// Text decorations the page draws as paths, for the shape styles. Short horizontal rules under
// or through text lines become underline (kind 1) and strike-out (kind 2) strokes: a rule
// through a line's middle band is a strike-through candidate, any other rule an underline
// candidate if it meets the zone from 0.8 of the line height down to `underline_extent` below
// the line (or to the foot of the descender band, when that lies lower). Two stacked rules of
// one extent make one doubled stroke. Filled rectangles behind a line's glyphs become
// highlight fills.
class RuleDecorations {
 public:
  // Tests the isolated line paths of the page (a rule touching another path is part of a
  // drawing, unless the two are the stacked rules of a double decoration); the rules used are
  // reported with reason 4 and removed from `paths`.
  static void match_path_stroke_new(const std::vector<nimbel::common::TextLine>& lines,
                                    std::vector<nimbel::common::Stroke>& strokes,
                                    std::vector<nimbel::common::PathObject>& paths,
                                    float underline_extent, const PathConsumedSink& consumed);
  // Tests every path of the groups and leaves them in place.
  static void match_path_stroke(const std::vector<nimbel::common::TextLine>& lines,
                                std::vector<nimbel::common::Stroke>& strokes,
                                const std::vector<nimbel::common::PathGroup>& path_groups,
                                float underline_extent);
  // Plain filled rectangles that lie behind glyphs of a line, as tall as the line and no wider
  // than its glyphs, become highlight fills; the rectangles used are reported with reason 4 and
  // removed from `paths`. With a `cell`, a rectangle covering most of it is the cell's shading
  // and stays.
  static void match_path_fill(const std::vector<nimbel::common::TextLine>& lines,
                              std::vector<nimbel::common::Fill>& fills,
                              std::vector<nimbel::common::PathObject>& paths,
                              const nimbel::common::Rect* cell, const PathConsumedSink& consumed);

  // Paths whose boxes come this close (points) belong to one drawing.
  static constexpr float kDrawingTolerance = 1.0f;
};

}  // namespace morvent::utils
