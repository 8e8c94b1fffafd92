// Page orientation from the script detector of the OCR engine.
#include <tesseract/baseapi.h>

#include <memory>

#include "handles.h"
#include "images.h"
#include "model_info.h"
#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {
constexpr const char* kOrientationData = "osd";

class OrientationModel : public Model {
 public:
  tesseract::TessBaseAPI api;
};
}  // namespace
}  // namespace ordaxis

int sdk_image_doc_orientation_create(const char* folder, void** handle) {
  using namespace ordaxis;
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  ModelInfo info;
  if (!read_model_info(folder, info)) return OX_MODEL_METADATA_UNREADABLE;
  if (!info.has_language(kOrientationData)) return OX_MODEL_UNAVAILABLE;
  auto model = std::make_unique<OrientationModel>();
  if (model->api.Init(info.data_folder.c_str(), kOrientationData, tesseract::OEM_LSTM_ONLY) != 0) {
    return OX_MODEL_UNAVAILABLE;
  }
  model->api.SetVariable("debug_file", "/dev/null");  // progress notes, not results
  model->api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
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
  if (const int status = check_image(image); status != OX_OK) return status;
  PixPtr pix = image_to_pix(*image);
  if (!pix) return OX_OUT_OF_MEMORY;
  model->api.SetImage(pix.get());
  int degrees = 0;
  float confidence = 0;
  const bool found =
      model->api.DetectOrientationScript(&degrees, &confidence, nullptr, nullptr);
  model->api.Clear();
  if (!found) return OX_INFERENCE_FAILED;
  *orientation = degrees;
  *score = confidence;
  return OX_OK;
}
