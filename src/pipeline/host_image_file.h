#pragma once

#include <string>

#include <opencv2/core.hpp>

namespace morvent::common {

// A PNG of a page image for a host service: "<folder>/<prefix><ticks>.png" with the steady
// clock's tick count, claimed exclusively so that two images of one tick never share a name,
// and removed when the value goes.
class HostImageFile {
 public:
  HostImageFile(const std::string& folder, const std::string& prefix, const cv::Mat& image);
  ~HostImageFile();
  HostImageFile(const HostImageFile&) = delete;
  HostImageFile& operator=(const HostImageFile&) = delete;

  // Empty when the file could not be claimed or written.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace morvent::common
