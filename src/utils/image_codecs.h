#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>  // flag and parameter names only

#include <string>
#include <vector>

namespace morvent::utils {

// Image file reading, writing, encoding and decoding. The codec library is loaded on first use:
// its own dependencies take over 100 ms and 40 MB to start, which a conversion that never
// touches an image file must not pay. When it cannot be loaded (logged once), reads give empty
// matrices and writes false. Flags and parameters are the codec library's (cv::IMREAD_*,
// cv::IMWRITE_*).
class ImageCodecs {
 public:
  static cv::Mat read(const std::string& path, int flags);
  static bool write(const std::string& path, const cv::Mat& image);
  // `extension` names the format, as ".png" or ".jpg".
  static bool encode(const std::string& extension, const cv::Mat& image, std::vector<unsigned char>& encoded,
                     const std::vector<int>& params = {});
  static cv::Mat decode(const std::vector<unsigned char>& encoded, int flags);
};

}  // namespace morvent::utils
