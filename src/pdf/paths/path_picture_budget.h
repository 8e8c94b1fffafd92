#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/image_object.h"
#include "model/path_records.h"

namespace morvent::base {

// Work bounds on drawing one page's path groups as pictures, so that a page of thousands of
// groups or of one huge group costs seconds, not minutes. A page past them is simplified: its
// paths become one picture of them all, and a picture of many drawing commands is drawn at one
// pixel per point instead of four.
class PathPictureBudget {
 public:
  // Paths one page may have grouped; grouping joins overlapping boxes, which for thousands of
  // large crossing paths means comparing nearly every pair.
  static constexpr std::size_t kMaxGroupedPaths = 4000;
  // Pictures one page may get, one per group.
  static constexpr std::size_t kMaxPicturesPerPage = 200;
  // Summed group boxes one page may draw, in page areas (each picture is drawn at 4 pixels per
  // point).
  static constexpr double kMaxPictureAreaInPages = 8.0;
  // Drawing commands of one picture drawn at the default 4 pixels per point; a picture of more
  // is drawn at kManyCommandsScale.
  static constexpr std::size_t kMaxCommandsAtFullScale = 5000;
  static constexpr float kManyCommandsScale = 2.0f;

  // The page's path groups (PathGrouping::get_path_groups_for_page) when the page keeps within
  // the bounds above; otherwise one group holding every path of the page in paint order
  // (logged).
  static std::vector<nimbel::common::PathGroup> page_groups(
      const nimbel::common::PathComponents& components, float page_area);

  // The group's picture (PDFPathRender::render_path_group_to_image_object, spilled as it says
  // for `spill_factor`), at kManyCommandsScale when it has more than kMaxCommandsAtFullScale
  // drawing commands.
  static nimbel::common::ImageObject draw(const nimbel::common::PathGroup& group,
                                          std::uint64_t spill_factor = 0);
};

}  // namespace morvent::base
