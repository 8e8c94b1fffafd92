// Page orientation from the script detector of the OCR engine.
#include <tesseract/baseapi.h>

#include <memory>

#include "caller_thread_only.h"
#include "engine_model.h"
#include "model_info.h"
#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {
constexpr const char* kOrientationData = "osd";

class OrientationModel : public EngineModel {};
}  // namespace
}  // namespace ordaxis

int sdk_image_doc_orientation_create(const char* folder, void** handle) {
  using namespace ordaxis;
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  ModelInfo info;
  if (!read_model_info(folder, info)) return OX_MODEL_METADATA_UNREADABLE;
  if (!info.has_language(kOrientationData)) return OX_MODEL_UNAVAILABLE;
  auto model = std::make_unique<OrientationModel>();
  if (!model->prepare(info.data_folder, kOrientationData, tesseract::PSM_OSD_ONLY, OX_MODEL_UNAVAILABLE)) {
    return OX_MODEL_UNAVAILABLE;
  }
  hand_out(std::move(model), handle);
  return OX_OK;
}

int sdk_image_doc_orientation_create_with_gpu(const char* folder, void** handle, int) {
  return sdk_image_doc_orientation_create(folder, handle);
}

int sdk_image_doc_orientation_infer(void** handle, const ox_image* image, int* orientation,
                                    float* score) {
  using namespace ordaxis;
  if (orientation == nullptr || score == nullptr) return OX_NULL_ARGUMENT;
  auto* model = model_in<OrientationModel>(handle);
  if (model == nullptr) return OX_INVALID_ARGUMENT;
  if (const int status = model->set_image(image); status != OX_OK) return status;
  int degrees = 0;
  float confidence = 0;
  const bool found = [&] {
    const CallerThreadOnly serial;
    return model->api.DetectOrientationScript(&degrees, &confidence, nullptr, nullptr);
  }();
  model->clear();
  if (!found) return OX_INFERENCE_FAILED;
  *orientation = degrees;
  *score = confidence;
  return OX_OK;
}
