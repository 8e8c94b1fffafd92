#pragma once

#include <vector>

#include "model/object.h"

namespace morvent::utils {

// Clean-up of a layout-analysis result: overlapping objects reported twice, captions inside
// their figures and weak table guesses over real paragraphs. Dropped objects are removed at
// the end, the others keep their order; a text object comes back when every object it gave
// way to was dropped later.
class ObjectDedupe {
 public:
  // Figures absorb the text inside them (searchable-PDF output).
  static void object_unique(std::vector<nimbel::common::Object>& objects);
  // Text inside a figure is kept as the figure's text layer (every other format).
  static void object_unique_preserving_image_text_layers(std::vector<nimbel::common::Object>& objects);
  // Maps rectangles found on a scaled page image back to page points.
  static void object_scale(std::vector<nimbel::common::Object>& objects, float factor);

  // Unruled tables below this confidence are guesses and dropped.
  static constexpr float kMinUnstandardTableConfidence = 0.6f;
  // A figure and a table both stay unless their overlap covers this share of each.
  static constexpr float kFigureTableOverlapShare = 0.75f;
};

}  // namespace morvent::utils
