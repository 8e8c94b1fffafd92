#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utils/image_colors.h"
#include "utils/rule_lines.h"
#include "model/image_object.h"

namespace cv {
class Mat;
}  // namespace cv

namespace nimbel::common {
struct Page;
}  // namespace nimbel::common

namespace morvent::utils {

// Image utilities over OpenCV under one name: image objects as matrices and the moving of large
// pixel buffers to temporary files (below), and the image colours and rule lines of the classes it
// gathers. Page renderings (PageImageExport), OCR ink (OcrLineInk), backgrounds
// (BackgroundExtraction) and inspection drawings are called by their own names.
class VelCVUtils : public ImageColors,
                   public RuleLines {
 public:
  // A matrix over the image's pixels without copying (8-bit, 1, 3 or 4 channels), or the pixels
  // read back from its spill file; empty when the image has no pixels, its buffer is smaller than
  // its size says, or the spill file no longer holds an image of that size.
  static cv::Mat image_object_to_mat_view(const nimbel::common::ImageObject& image);

  // A deep copy of the part of the matrix inside rect (pixels; left and top rounded down, right
  // and bottom up) clamped to the matrix; empty for a rect that is invalid, has a negative
  // side, or leaves nothing.
  static cv::Mat image_crop(const cv::Mat& matrix, const nimbel::common::Rect& rect);
  // The same part as a view sharing the matrix's pixels, for a reader that writes nothing.
  static cv::Mat image_crop_view(const cv::Mat& matrix, const nimbel::common::Rect& rect);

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
  // Makes `image` a spilled image of `raster`'s size, as spill_image_object_data would make an
  // image of those pixels, without copying them into it. False, with `image` unchanged, when
  // `raster` is not an 8-bit image of one, three or four channels, is too small for `factor` or
  // the file cannot be made.
  static bool spill_raster_as_png(const cv::Mat& raster, uint64_t factor, nimbel::common::ImageObject& image);
  // True when decoding `jpeg` gives exactly the image's pixels.
  static bool jpeg_decodes_to(const std::vector<uint8_t>& jpeg, const nimbel::common::ImageObject& image);
  // Moves the pixels out as `jpeg`, whatever their size: far cheaper than a PNG of them. Only
  // for a JPEG that decodes to exactly the pixels (as for those `jpeg_round_trip` hands out).
  // True when the image is (now or already) spilled; false, with the image unchanged, when the
  // image holds no pixels, `jpeg` is empty or the file cannot be made.
  static bool spill_image_object_as_jpeg(nimbel::common::ImageObject& image,
                                         const std::vector<uint8_t>& jpeg);
  // Makes `image` a spilled image of `raster`'s size straight from `jpeg`, without copying the
  // pixels. Only for a JPEG that decodes to exactly `raster` (as `jpeg_round_trip` hands out).
  // False, with `image` unchanged, when `raster` is not an 8-bit image of one, three or four
  // channels, `jpeg` is empty or the file cannot be made.
  static bool spill_raster_as_jpeg(const cv::Mat& raster, const std::vector<uint8_t>& jpeg,
                                   nimbel::common::ImageObject& image);

  // Deletes the image's spill file (when this process made it) and drops its pixels, size and
  // rectangle.
  static void clear_image_object_data(nimbel::common::ImageObject& image);

  // True when the image has a size, a non-empty rectangle and all its pixels (in memory, or in a
  // non-empty spill file).
  static bool can_save_image_by_object(const nimbel::common::ImageObject& image);

  // An image file as stored (channels and depth kept); a ".gif" file (any case) as its first frame
  // in BGRA. Empty when the file cannot be read.
  static cv::Mat load_image(const std::string& path);
  // Writes by the path's extension: ".tga" run-length encoded RGB, ".gif" one GIF89a frame, any
  // other through the image codecs. False when nothing could be written.
  static bool save_image_by_mat(const cv::Mat& matrix, const std::string& path);
  // Writes the image's pixels; a spilled image goes to a ".png" path as a copy of its spill file.
  static bool save_image_by_object(const nimbel::common::ImageObject& image, const std::string& path);
  // Encodes into `out` in the format of `extension` ("png" or ".png"); false, with `out` empty,
  // when there is nothing to encode or the format is unknown.
  static bool encode_image_by_mat(const cv::Mat& matrix, const std::string& extension,
                                  std::vector<unsigned char>& out);
  // As `encode_image_by_mat` of the image's pixels; a spilled image asked for as PNG gives the
  // bytes of its PNG spill file, which are that encoding.
  static bool encode_image_by_object(const nimbel::common::ImageObject& image, const std::string& extension,
                                     std::vector<unsigned char>& out);
  // The page's raster as a figure over the whole page at one pixel per point (the page's size
  // truncated): a copy when the raster has that scale already, else resized bilinearly; an
  // image without pixels when the page has no raster or no size.
  static nimbel::common::ImageObject get_page_image_object(const nimbel::common::Page& page);
  // The matrix after a JPEG encode and decode at quality 85: 3 channels with the JPEG's artefacts.
  static cv::Mat jpeg_round_trip(const cv::Mat& matrix);
  // The same, with the JPEG's bytes in `encoded` (empty when nothing was decoded): decoding
  // them again gives exactly the returned pixels.
  static cv::Mat jpeg_round_trip(const cv::Mat& matrix, std::vector<unsigned char>& encoded);
};

}  // namespace morvent::utils
