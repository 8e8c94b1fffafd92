#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/geometry/row_band_index.h"
#include "analysis/merging/text_flow_merge.h"
#include "model/page_object.h"

namespace morvent::utils {

// The pairs the flow merge may accept, found through row bands: an object's first line filed
// where it lies, and the band below an object's last line that the flow test can reach. Both
// are kept per object: an object changes only by the merges it is told of.
class FlowMergeReach {
 public:
  explicit FlowMergeReach(const std::vector<nimbel::common::PageObject>& objects);

  // Ascending: every j > k whose first line the reach of k meets.
  std::vector<std::size_t> later(std::size_t k) const;
  // Ascending: every i < k whose reach meets the first line of k.
  std::vector<std::size_t> earlier(std::size_t k) const;
  // Files object k again after a merge changed it.
  void changed(std::size_t k);
  // The memo of median_line_advance of object k's text as it stands (see text_flow_merge_distance).
  std::optional<float>* advance_memo(std::size_t k) { return &advance_of_[k]; }

 private:
  void file(std::size_t k);

  const std::vector<nimbel::common::PageObject>& objects_;
  FlowReachBounds bounds_;
  std::vector<std::optional<nimbel::common::Rect>> first_line_of_;
  std::vector<std::optional<nimbel::common::Rect>> reach_of_;
  std::vector<std::optional<float>> advance_of_;
  RowBandIndex first_lines_;
  RowBandIndex reaches_;
};

}  // namespace morvent::utils
