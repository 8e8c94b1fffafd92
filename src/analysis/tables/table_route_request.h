#pragma once

#include <opencv2/core.hpp>

#include "analysis/tables/table_route.h"
#include "model/object.h"

namespace morvent::core {

// What the recognition route is asked with: the object (its confidence raised to 1.0 off the
// AI route), the raster and its pixels per point, and the host pair (null off the AI route).
struct TableRouteRequest {
  nimbel::common::Object object;
  cv::Mat raster;
  float scale = 1.0f;
  utils::TableRunFunction run = nullptr;
  utils::TableResultFunction result = nullptr;
  bool ai = false;
};

}  // namespace morvent::core
