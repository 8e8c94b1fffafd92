#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "ai/background_extraction.h"
#include "ai/grid_drawing.h"
#include "ai/image_colors.h"
#include "ai/ocr_line_ink.h"
#include "ai/page_diagnostics.h"
#include "ai/rule_lines.h"
#include "model/image_object.h"
#include "pdf/page_image_export.h"

namespace morvent::utils {

// Image utilities over OpenCV under one name: image objects as matrices and the moving of large
// pixel buffers to temporary files (below), and the page renderings, image measurements, OCR
// ink measurement and inspection drawings of the classes it gathers.
class VelCVUtils : public PageImageExport,
                   public ImageColors,
                   public RuleLines,
                   public BackgroundExtraction,
                   public OcrLineInk,
                   public GridDrawing,
                   public PageDiagnostics {
 public:
  // A matrix over the image's pixels without copying (8-bit, 1, 3 or 4 channels), or the pixels
  // read back from its spill file; empty when the image has no pixels, its buffer is smaller than
  // its size says, or the spill file no longer holds an image of that size.
  static cv::Mat image_object_to_mat_view(const nimbel::common::ImageObject& image);

  // A deep copy of the part of the matrix inside rect (pixels; left and top rounded down, right
  // and bottom up) clamped to the matrix; empty for a rect that is invalid, has a negative
  // side, or leaves nothing.
  static cv::Mat image_crop(const cv::Mat& matrix, const nimbel::common::Rect& rect);

  // Copies the matrix's pixels (8-bit, 1, 3 or 4 channels), size and channel count into the
  // image, and `rect` as its rectangle when valid. False, with the image unchanged, for an
  // empty matrix or any other type.
  static bool mat_to_image_object(const cv::Mat& matrix, nimbel::common::ImageObject& image,
                                  const nimbel::common::Rect& rect);

  // Moves the pixels into a new owner-only PNG file in the temporary folder when their byte size
  // times `factor` reaches 32 MiB. True when the image is (now or already) spilled; false, with
  // the image unchanged, when it is too small, holds no valid buffer or the file cannot be made.
  // Spill files still listed at normal process exit are deleted then.
  static bool spill_image_object_data(nimbel::common::ImageObject& image, uint64_t factor);

  // Deletes the image's spill file (when this process made it) and drops its pixels, size and
  // rectangle.
  static void clear_image_object_data(nimbel::common::ImageObject& image);

  // Writes the image's pixels to `path` in the format its extension names; false when the image
  // holds no pixels or the file cannot be written.
  static bool save_image_by_object(const nimbel::common::ImageObject& image, const std::string& path);
  // The image's pixels encoded in the format `extension` names ("png", "jpg"); false when the
  // image holds no pixels or encoding fails.
  static bool encode_image_by_object(const nimbel::common::ImageObject& image,
                                     const std::string& extension, std::vector<unsigned char>& encoded);
};

}  // namespace morvent::utils
