#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>  // flag and parameter names only

#include <string>
#include <vector>

namespace morvent::utils {

// Image file reading, writing, encoding and decoding. PNG and JPEG encoding and decoding, PNG
// writing and reading our own PNG files go through libpng and libjpeg with the codec library's
// settings, giving its bytes and pixels. Everything else goes to the codec library, loaded on
// first use: its own dependencies take over 100 ms and 40 MB to start, which a conversion must
// not pay for its pictures. When it cannot be loaded (logged once), reads give empty matrices
// and writes false. Flags and parameters are the codec library's (cv::IMREAD_*, cv::IMWRITE_*).
class ImageCodecs {
 public:
  // An image input file, decoded by the codec library.
  static cv::Mat read(const std::string& path, int flags);
  // A PNG or JPEG file as stored (cv::IMREAD_UNCHANGED), for the files this library wrote itself.
  static cv::Mat read_own(const std::string& path);
  // A file's bytes as stored; false (logged), with `bytes` empty, when it cannot be read.
  static bool read_encoded(const std::string& path, std::vector<unsigned char>& bytes);
  static bool write(const std::string& path, const cv::Mat& image);
  // `extension` names the format, as ".png" or ".jpg".
  static bool encode(const std::string& extension, const cv::Mat& image, std::vector<unsigned char>& encoded,
                     const std::vector<int>& params = {});
  static cv::Mat decode(const std::vector<unsigned char>& encoded, int flags);
};

}  // namespace morvent::utils
