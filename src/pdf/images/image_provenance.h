#pragma once

#include "model/image_object.h"
#include "pdf/images/image_like.h"

#include <opencv2/core.hpp>

#include <vector>

namespace morvent::base {

// A figure image with room for rows x cols pixels of the 8-bit `type` (rows x columns x channels
// bytes, row after row) and a matrix over those pixels, to draw into without a copy. The matrix
// stays valid while the image (moved or not) keeps its pixels.
struct FigureRaster {
  nimbel::common::ImageObject image;
  cv::Mat pixels;
};
FigureRaster make_figure_raster(int rows, int cols, int type);

// A figure image holding a copy of the raster's pixels.
nimbel::common::ImageObject make_figure_image(const cv::Mat& raster);

// The image stamped with one record: its rect, layer index, path and compositing flags and
// its single-source provenance.
nimbel::common::ImageObject make_page_image(nimbel::common::ImageObject image, const ImageLike& like);

// Provenance of an image cut for a group of records: kinds and flags of all members, their
// source ids sorted without duplicates (a duplicate sets flag 4), the paint-order range.
void apply_image_group_source_provenance(nimbel::common::ImageObject& image,
                                         const std::vector<ImageLike>& group);

// The union of the group's rects in group order (starting from the zero rect).
nimbel::common::Rect group_union(const std::vector<ImageLike>& group);

// The smallest walk index of the group (0 for an empty group).
std::uint64_t smallest_walk_index(const std::vector<ImageLike>& group);

// A figure image cut for a group: rect the union, layer index the smallest walk index,
// compositing when a member needs it, path flag as given, group provenance.
nimbel::common::ImageObject make_group_image(const cv::Mat& raster,
                                             const std::vector<ImageLike>& group,
                                             const nimbel::common::Rect& union_rect, bool from_path);

}  // namespace morvent::base
