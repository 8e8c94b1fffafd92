/*
 * Writes paths to disk for inspection, as SVG text or as an image. Each public function first
 * builds the full text or raster through the render functions and only then passes it to one of
 * two local writers, so a file already at that path is not touched if that step throws. Failures
 * to write come back as false.
 */
#include <fstream>
#include <opencv2/core.hpp>

#include "model/vel_logger.h"
#include "pdf/paths/path_render.h"
#include "utils/vel_cv_utils.h"

namespace morvent::base {
namespace {

// Binary mode keeps line ends as they are in the text on every platform. If the file cannot be
// opened the stream is in a failed state, the output does nothing and the result is false.
bool write_text_file(const std::string& file_path, const std::string& text) {
  std::ofstream file(file_path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

// An empty raster means nothing was drawn; it returns false and leaves an existing file as it was.
// OpenCV exceptions raised while saving are logged and turned into false, while other exceptions
// reach the caller.
bool write_image_file(const std::string& file_path, const cv::Mat& raster) {
  if (raster.empty()) return false;
  try {
    return utils::VelCVUtils::save_image_by_mat(raster, file_path);
  } catch (const cv::Exception& error) {
    log_format(kLogDebug, "Path raster not written to {}: {}", file_path, error.what());
    return false;
  }
}

}  // namespace

bool PDFPathRender::export_to_svg_file(const std::string& file_path,
                                       const nimbel::common::PathGroup& group, std::int32_t width,
                                       std::int32_t height, bool show_boxes, bool show_clips) {
  return write_text_file(
      file_path, wrap_path_group_to_svg(group, width, height, show_boxes, show_clips, 1.0f));
}

bool PDFPathRender::export_to_svg_file(const std::string& file_path,
                                       const std::vector<nimbel::common::PathObject>& paths,
                                       std::int32_t width, std::int32_t height, bool show_boxes,
                                       bool show_clips) {
  return write_text_file(
      file_path, wrap_path_objects_to_svg(paths, width, height, show_boxes, show_clips, 1.0f));
}

bool PDFPathRender::render_path_objects_to_file(const std::string& file_path,
                                                const nimbel::common::PathGroup& group,
                                                float scale) {
  return write_image_file(file_path, render_path_objects_to_mat(group, scale));
}

bool PDFPathRender::render_path_objects_to_file(
    const std::string& file_path, const std::vector<nimbel::common::PathObject>& paths,
    const nimbel::common::Rect& rect, float scale, bool as_group) {
  return write_image_file(file_path, render_path_objects_to_mat(paths, rect, scale, as_group));
}

}  // namespace morvent::base
