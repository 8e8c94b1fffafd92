#pragma once

#include <cstddef>
#include <vector>

#include "model/geometry.h"

namespace morvent::utils {

// Boxes filed in horizontal bands of the page, to find the boxes that may overlap one box on y
// without reading all of them. Bands are about one median box tall (at most 4,096 of them over
// the extent of the boxes given at construction); a box outside that extent is filed in the
// edge band, and a box with a coordinate that is not a number goes with every query.
// Filing a box again after it changed keeps its earlier filings: a query may return a box that
// no longer lies there, but never misses one that does.
class RowBandIndex {
 public:
  // Files nothing; `extent_boxes` only size the bands.
  explicit RowBandIndex(const std::vector<nimbel::common::Rect>& extent_boxes);

  void file(std::size_t index, const nimbel::common::Rect& box);

  // Each once, ascending: the indices above `after` filed in a band `box` reaches. Every box
  // filed with its present extent for which is_overlap_on_y(box, 0) holds is among them.
  std::vector<std::size_t> candidates_after(const nimbel::common::Rect& box, std::size_t after) const;
  // The same for the indices below `before`.
  std::vector<std::size_t> candidates_before(const nimbel::common::Rect& box, std::size_t before) const;

 private:
  std::size_t band_of(double y) const;
  template <typename Keep>
  std::vector<std::size_t> candidates(const nimbel::common::Rect& box, Keep keep) const;

  double low_ = 0.0;
  double band_height_ = 1.0;
  std::vector<std::vector<std::size_t>> bands_;
  std::vector<std::size_t> everywhere_;
};

}  // namespace morvent::utils
