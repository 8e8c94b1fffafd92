// Layout analysis on the layout pool: page images into layout objects, and the exported calls.
#include "ai/model_inference.h"
#include "ai/ordaxis_model.h"
#include "ai/ordaxis_results.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::model {
namespace {

// Returned both when the library is unavailable and when the claim yields no model, so callers
// cannot tell the two apart.
constexpr int kNoModelStatus = -1;

// Dereferences both pointers, so the exported overloads reject null ones before calling it.
void clear_detections(ox_detection** detections, int* count) {
  *detections = nullptr;
  *count = 0;
}

}  // namespace

int OrdaxisModel::layout_analysis(const ox_image* image, std::vector<nimbel::common::Object>& out) {
  const OrdaxisApi* api = ordaxis_api();
  ox_detection* detections = nullptr;
  int count = 0;
  int status = kNoModelStatus;
  {
    // The claim lives only in this block: the pool model is held during inference, not while the
    // detections are converted. Getting the pool may first build it.
    const ModelClaim claim(layout_pool(), "layout");
    if (api == nullptr || claim.get() == nullptr) return kNoModelStatus;
    status = api->layout_infer(&claim.get()->handle, image, &detections, &count);
  }
  if (status != 0) {
    log_format(kLogError, "Layout detection inference failed. error_code={}", status);
    return status;
  }
  // The detections are read into `out` before the release below frees them; after it the pointer
  // must not be used.
  OXDetResultAppendToObjects(detections, count, out);
  api->layout_release_result(detections);
  return 0;
}

// Drops the status of the call it makes: objects are appended only on status 0, so a failed
// inference returns the vector still empty.
std::vector<nimbel::common::Object> OrdaxisModel::layout_analysis(const nimbel::common::ImageObject& image) {
  std::vector<nimbel::common::Object> objects;
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr || !image.has_data()) return objects;
  const cv::Mat view = utils::VelCVUtils::image_object_to_mat_view(image);
  if (view.empty()) return objects;  // nothing to infer on
  LibraryImage record(*api);
  mat_to_ox_image(view, record.get());
  layout_analysis(record.get(), objects);
  return objects;
}

int OrdaxisModel::layout_analysis(const std::string& path, ox_detection** detections, int* count) {
  if (detections == nullptr || count == nullptr) return base::kInvalidInput;
  // Cleared before any work, so a failure before inference leaves null and 0 instead of the
  // caller's old values.
  clear_detections(detections, count);
  // The lambda passes the caller's own pointers to the library, so the detections are neither
  // converted nor released here.
  return pool_inference(
      layout_pool(), "layout",
      image_from_file(path),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) {
        return api.layout_infer(handle, image, detections, count);
      });
}

int OrdaxisModel::layout_analysis(const void* bytes, int length, ox_detection** detections, int* count) {
  if (detections == nullptr || count == nullptr) return base::kInvalidInput;
  clear_detections(detections, count);
  // Differs from the path overload only in where the image comes from.
  return pool_inference(
      layout_pool(), "layout",
      image_from_bytes(bytes, length),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) {
        return api.layout_infer(handle, image, detections, count);
      });
}

void OrdaxisModel::stamp_detection_result_release(ox_detection* detections) {
  const OrdaxisApi* api = ordaxis_api();
  // Without the library no detections can have been handed out, so there is nothing to free.
  if (api != nullptr) api->detection_release_result(detections);
}

}  // namespace morvent::model
