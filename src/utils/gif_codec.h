#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace morvent::utils {

// Why a GIF could not be read: its size as far as it was read (0 when unread) and the decoder's
// reason. `header_failed` separates an unreadable or oversized header from a failed frame.
struct GifReadFailure {
  int width = 0;
  int height = 0;
  bool header_failed = false;
  std::string reason;
};

// GIF files through the GIF libraries: the first frame read as BGRA, one frame written as GIF89a.
class GifCodec {
 public:
  // The first frame as a 4-channel BGRA matrix; empty, with `failure` filled, when the header is
  // unreadable, the size is not positive or exceeds 100,000,000 pixels, or the frame is bad.
  static cv::Mat decode_first_frame(const std::vector<unsigned char>& bytes, GifReadFailure& failure);
  // Writes a 1-, 3- or 4-channel matrix as a single GIF89a frame with an 8-bit palette and no
  // dithering; false, with no file left, on any failure.
  static bool write_frame(const std::string& path, const cv::Mat& matrix);
};

}  // namespace morvent::utils
