#pragma once

#include <vector>

#include "analysis/tables/crop_rules.h"
#include "analysis/tables/stream_table_types.h"
#include "model/geometry.h"
#include "model/table_object.h"

namespace cv {
class Mat;
}

namespace veltable {

// Borderless tables: the grid inferred from word boxes and the candidate box lists.
class StreamTableRecognizer {
 public:
  // Fills `table` (rect set, page points) from the crop of its region at one pixel per point,
  // the word boxes, the candidates and the plain word list; true when a grid passed the cell
  // check, its cells then in page points. False with `table` untouched for fewer than two
  // boxes or an empty crop.
  static bool predict_stream_table(const cv::Mat& crop,
                                   const std::vector<nimbel::common::Rect>& boxes,
                                   const std::vector<StreamTableRectCandidate>& candidates,
                                   const std::vector<nimbel::common::Rect>& word_rects,
                                   nimbel::common::TableObject& table);
  // The same with the crop's rules already found.
  static bool predict_stream_table(const cv::Mat& crop, const morvent::utils::CropRules& crop_rules,
                                   const std::vector<nimbel::common::Rect>& boxes,
                                   const std::vector<StreamTableRectCandidate>& candidates,
                                   const std::vector<nimbel::common::Rect>& word_rects,
                                   nimbel::common::TableObject& table);

  // Drops slivers, boxes covering most of `frame` and the smaller of overlapping boxes; sorts
  // the rest in reading order. Lists of fewer than two boxes are left as they are.
  static void cleanup_cell_rects(const nimbel::common::Rect& frame,
                                 std::vector<nimbel::common::Rect>& rects);
};

}  // namespace veltable
