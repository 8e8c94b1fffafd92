#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/image_object.h"
#include "model/path_records.h"

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::base {

// Turns vector paths into pixels for content that cannot stay vector shapes: the paths are
// written as SVG text, read back and rasterised to an 8-bit B, G, R, A matrix (straight alpha);
// an empty matrix means nothing was drawn. Also tells whether a group can stay vector shapes.
class PDFPathRender {
 public:
  // Bytes of RGBA pixels one group image may take at the default entry point; also the bound
  // on every raster made here, whatever scale or budget a caller asks for.
  static constexpr std::uint64_t kDefaultRasterBudget = 0xA000000;  // 160 MiB
  // Group rasters live until the document is saved: with this spill factor one of 64 KiB or
  // more waits in its spill file, so memory stays flat over long documents.
  static constexpr std::uint64_t kPathRasterSpillFactor = 512;
  // The fixed page-sized canvas rasterised for table prediction, in absolute page points.
  static constexpr nimbel::common::Rect kTableCanvas{0.0f, 0.0f, 1000.0f, 1000.0f};

  // True when every path of a group with a finite, positive box has plain paint: normal
  // blending, an opaque solid stroke of positive width, well-formed commands with finite
  // points, no clip paths or compositing. The fill alpha is not tested.
  static bool can_preserve_path_group_semantics(const nimbel::common::PathGroup& group);

  // The group drawn at 4 pixels per point (or `scale` when larger), lowered to fit
  // `budget_bytes` but never below max(scale, 0.1); a figure with the group's box, layer
  // index and path flag, spilled when its pixels reach the spill threshold at `spill_factor`
  // (0: never; see VelCVUtils::spill_image_object_data). A default image when nothing was drawn.
  static nimbel::common::ImageObject render_path_group_to_image_object(
      const nimbel::common::PathGroup& group);
  static nimbel::common::ImageObject render_path_group_to_image_object(
      const nimbel::common::PathGroup& group, std::uint64_t budget_bytes, float scale,
      std::uint64_t spill_factor = 0);

  // The paths on a canvas of the rect's size plus one point, at `scale` pixels per point
  // (lowered when the raster would pass kDefaultRasterBudget or a side of 32767 pixels). With
  // `as_group` the rect's top-left corner is the canvas origin, otherwise the page origin is.
  static cv::Mat render_path_objects_to_mat(const nimbel::common::PathGroup& group, float scale);
  static cv::Mat render_path_objects_to_mat(const std::vector<nimbel::common::PathObject>& paths,
                                            const nimbel::common::Rect& rect, float scale,
                                            bool as_group);
  // The paths at one pixel per point on the fixed table-prediction canvas.
  static cv::Mat render_path_objects_on_table_canvas(
      const std::vector<nimbel::common::PathObject>& paths);

  // SVG text of a canvas width x height (times scale) holding the paths; the group form draws
  // relative to the group box's top-left corner, the list form in page coordinates. Boxes and
  // clip paths are outlined for inspection when asked.
  static std::string wrap_path_group_to_svg(const nimbel::common::PathGroup& group,
                                            std::int32_t width, std::int32_t height,
                                            bool show_boxes, bool show_clips, float scale);
  static std::string wrap_path_objects_to_svg(const std::vector<nimbel::common::PathObject>& paths,
                                              std::int32_t width, std::int32_t height,
                                              bool show_boxes, bool show_clips, float scale);
  // The `path` element of one path, its points moved by (-left, -top) unless `absolute`.
  static std::string pathobject_to_svg_path(const nimbel::common::PathObject& path, bool absolute,
                                            float left, float top, float scale);

  // Inspection aids: the SVG text at scale 1, or the raster as an image file. False when the
  // file cannot be written or (for the raster) nothing was drawn.
  static bool export_to_svg_file(const std::string& file_path,
                                 const nimbel::common::PathGroup& group, std::int32_t width,
                                 std::int32_t height, bool show_boxes, bool show_clips);
  static bool export_to_svg_file(const std::string& file_path,
                                 const std::vector<nimbel::common::PathObject>& paths,
                                 std::int32_t width, std::int32_t height, bool show_boxes,
                                 bool show_clips);
  static bool render_path_objects_to_file(const std::string& file_path,
                                          const nimbel::common::PathGroup& group, float scale);
  static bool render_path_objects_to_file(const std::string& file_path,
                                          const std::vector<nimbel::common::PathObject>& paths,
                                          const nimbel::common::Rect& rect, float scale,
                                          bool as_group);

 private:
  // The paths drawn at `scale` (bounded to the raster budget) onto the transparent BGRA canvas
  // that `canvas_of(rows, cols)` provides; false when nothing could be drawn or nothing visible
  // was.
  static bool draw_path_objects(const std::vector<nimbel::common::PathObject>& paths,
                                const nimbel::common::Rect& rect, float scale, bool as_group,
                                const std::function<cv::Mat(int, int)>& canvas_of);
  // The SVG text; `origin` is the group box whose top-left corner becomes the canvas origin,
  // or null for page coordinates (the list form, whose path lines are indented).
  static std::string wrap_paths_to_svg(const std::vector<nimbel::common::PathObject>& paths,
                                       const nimbel::common::Rect* origin, std::int32_t width,
                                       std::int32_t height, bool show_boxes, bool show_clips,
                                       float scale);
};

}  // namespace morvent::base
