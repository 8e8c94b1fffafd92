#pragma once

#include <optional>
#include <vector>

#include "analysis/merging/line_scales.h"
#include "model/page_object.h"
#include "model/path_records.h"

namespace morvent::utils {

class TextFlowMerge {
 public:
  // Merges, one pair at a time, an object whose first line continues the last line of an
  // earlier object as the next line of one paragraph, until no pair qualifies. Every pointer
  // may be null.
  static void merge_adjacent_horizontal_text_flow_objects(
      std::vector<nimbel::common::PageObject>& objects, const nimbel::common::Rect* container,
      const OcrInkRects* ocr_ink_rects, const std::vector<nimbel::common::PathObject>* paths);
};

// Whether the first line of `lower` continues the last line of `upper` in one paragraph.
bool should_merge_adjacent_horizontal_text_flow_objects(
    const nimbel::common::PageObject& upper, const nimbel::common::PageObject& lower,
    const nimbel::common::Rect* container, const OcrInkRects* ocr_ink_rects,
    const std::vector<nimbel::common::PathObject>* paths);

// The pass's pair test: how far below the upper object's last line the lower object's first
// line sits (text_line_advance, positive), when the predicate accepts the pair. A non-null
// `upper_advance` memoises median_line_advance of the upper object's text: read when set,
// filled when the test needs it; the caller clears it when the object changes.
std::optional<float> text_flow_merge_distance(const nimbel::common::PageObject& upper,
                                              const nimbel::common::PageObject& lower,
                                              const nimbel::common::Rect* container,
                                              const OcrInkRects* ocr_ink_rects,
                                              const std::vector<nimbel::common::PathObject>* paths,
                                              std::optional<float>* upper_advance = nullptr);

// What bounds the pass's reach over a list of objects: the largest font size of a span with
// characters and the largest source line height. A merge only moves lines, so neither grows.
struct FlowReachBounds {
  float font_size = 0.0f;
  float line_height = 0.0f;
};
FlowReachBounds flow_reach_bounds(const std::vector<nimbel::common::PageObject>& objects);

// The vertical band of `lower`'s first valid line: its box and its baseline; none without one.
std::optional<nimbel::common::Rect> text_flow_lower_position(const nimbel::common::PageObject& lower);

// A vertical band that meets text_flow_lower_position of every object text_flow_merge_distance
// accepts below `upper` among objects within `bounds`; none when it accepts no object. A band
// with NaN edges may meet any object. `upper_advance` as for text_flow_merge_distance.
std::optional<nimbel::common::Rect> text_flow_merge_reach(const nimbel::common::PageObject& upper,
                                                          const FlowReachBounds& bounds,
                                                          std::optional<float>* upper_advance = nullptr);

// The pass's merge: the upper object's last line loses its break flag, the lower object's lines
// follow it, and the upper object takes the merged rectangle.
void merge_text_flow_objects(nimbel::common::PageObject& upper, nimbel::common::PageObject& lower);

}  // namespace morvent::utils
