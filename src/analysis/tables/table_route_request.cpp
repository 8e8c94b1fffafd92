/*
 * Builds the request that asks a recognition route for one table, either for the host functions
 * with a raster scaled to a fixed longer side, or for the line paths with a raster taken as it is.
 * route_request chooses between the two from the options and the object's confidence, while
 * rules_retry_request goes straight to the path kind. Both get their path request from
 * path_raster_request, which leaves the scale at 1 and the host pair null.
 */
#include "analysis/tables/table_route_request.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "analysis/tables/table_parser.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::Page;

// Pixels on the longer page side of the AI route's raster.
constexpr float kAiRasterSide = 1536.0f;

// Never below one pixel, so a very thin page still gives a size that cv::resize accepts.
int raster_side(float points, float scale) { return static_cast<int>(std::max(1L, std::lroundf(points * scale))); }

// The page raster at kAiRasterSide pixels on the longer side, with its pixels per point.
void ai_raster(const Page& page, TableRouteRequest& request) {
  const cv::Mat view = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  const float longer = std::max(page.page_width, page.page_height);
  // Written as a negated comparison so that a NaN longer side is turned away before it reaches the
  // division.
  if (view.empty() || !(longer > 0.0f)) {
    request.raster = cv::Mat();
    request.scale = 1.0f;
    return;
  }
  request.scale = kAiRasterSide / longer;
  // A page of 612 x 792 points gets the scale 1536 / 792 = 1.939 and so a raster of 1187 x 1536
  // pixels.
  const cv::Size size(raster_side(page.page_width, request.scale), raster_side(page.page_height, request.scale));
  if (view.size() == size) {
    // Assigning a cv::Mat shares its pixels instead of cloning them; the resize below fills a
    // buffer of its own.
    request.raster = view;
  } else {
    cv::resize(view, request.raster, size, 0.0, 0.0, cv::INTER_AREA);
  }
}

// The line-path raster at one pixel per point, no host functions.
TableRouteRequest path_raster_request(const Object& object, const Page& page) {
  TableRouteRequest request;
  request.object = object;
  request.raster = utils::VelCVUtils::image_object_to_mat_view(page.second_image);
  return request;
}

}  // namespace

TableRouteRequest TableParser::route_request(const Object& object, const utils::AnalysisOptions& options,
                                             const Page& page, utils::TableRunFunction table_run,
                                             utils::TableResultFunction table_result) {
  TableRouteRequest request;
  // An object already at confidence 1.0 stays on the path route even when the AI option is on.
  request.ai = options.ai_table && object.confidence < 1.0f;
  if (!request.ai) {
    request = path_raster_request(object, page);
    if (object.confidence < 1.0f) request.object.confidence = 1.0f;
    return request;
  }
  request.object = object;
  request.run = table_run;
  request.result = table_result;
  ai_raster(page, request);
  return request;
}

TableRouteRequest TableParser::rules_retry_request(const Object& object, const Page& page) {
  TableRouteRequest request = path_raster_request(object, page);
  request.object.confidence = 1.0f;
  request.object.type = nimbel::common::ObjectType::kStandardTable;
  return request;
}

}  // namespace morvent::core
