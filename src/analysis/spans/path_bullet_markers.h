#pragma once

#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

// List bullets drawn as small filled shapes: the nearest filled path smaller than the font
// size, left of a line by less than the font size, becomes a U+25AA span in front of the
// line. Adopted paths are reported with reason 5 and removed from `paths`.
class PathBulletMarkers {
 public:
  static void adopt_path_bullet_markers(std::vector<nimbel::common::TextLine>& lines,
                                        std::vector<nimbel::common::PathObject>& paths,
                                        const PathConsumedSink& consumed);

  static constexpr char32_t kMarkerCodePoint = 0x25AA;  // black small square
};

}  // namespace morvent::utils
