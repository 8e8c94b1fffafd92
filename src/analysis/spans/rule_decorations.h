#pragma once

#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "model/annotation_shapes.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// Short horizontal rules drawn under or through text lines become underline (kind 1) and
// strike-out (kind 2) strokes for the shape styles. A rule through a line's middle band is a
// strike-through candidate; any other rule an underline candidate if it meets the band from
// 0.8 of the line height down to `underline_extent` below the line.
class RuleDecorations {
 public:
  // Tests the isolated line paths of the page (a rule touching another path is part of a
  // drawing); the rules used are reported with reason 4 and removed from `paths`.
  static void match_path_stroke_new(const std::vector<nimbel::common::TextLine>& lines,
                                    std::vector<nimbel::common::Stroke>& strokes,
                                    std::vector<nimbel::common::PathObject>& paths,
                                    float underline_extent, const PathConsumedSink& consumed);
  // Tests every path of the groups and leaves them in place.
  static void match_path_stroke(const std::vector<nimbel::common::TextLine>& lines,
                                std::vector<nimbel::common::Stroke>& strokes,
                                const std::vector<nimbel::common::PathGroup>& path_groups,
                                float underline_extent);

  // Paths whose boxes come this close (points) belong to one drawing.
  static constexpr float kDrawingTolerance = 1.0f;
};

}  // namespace morvent::utils
