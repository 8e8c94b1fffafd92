/*
 * Limits OpenCV to one thread for the whole process; concurrent and repeated calls set it once.
 */
#include "utils/image_threads.h"

#include <opencv2/core/utility.hpp>

#include <mutex>

namespace morvent::utils {

void ImageThreads::run_on_calling_threads() {
  static std::once_flag once;
  std::call_once(once, [] { cv::setNumThreads(1); });
}

}  // namespace morvent::utils
