#pragma once

#include <opencv2/core/mat.hpp>

namespace morvent::base {

// Rasters a thread draws its pages into before they are converted, kept while its document is
// open: drawing over memory the process already holds is far cheaper than faulting in fresh
// pages for every page (a page 2048 pixels long is some 13 MB in BGRA). A page may ask for two
// sizes in turn, so the storage only grows.
class PageRenderScratch {
 public:
  // A height x width raster over the kept storage, valid until the next call for the same kind
  // (of its own when it is too large to keep).
  cv::Mat bgra(int height, int width) { return over(bgra_storage_, height, width, CV_8UC4); }
  cv::Mat bgr(int height, int width) { return over(bgr_storage_, height, width, CV_8UC3); }
  void release() {
    bgra_storage_.release();
    bgr_storage_.release();
  }

 private:
  static cv::Mat over(cv::Mat& storage, int height, int width, int type);

  cv::Mat bgra_storage_;
  cv::Mat bgr_storage_;
};

}  // namespace morvent::base
