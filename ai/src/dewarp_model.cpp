// Dewarping of page photos: the image library's single-page model of the text lines' curvature.
#include <memory>

#include "handles.h"
#include "images.h"
#include "model_info.h"
#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {

// Arguments of the single-page dewarper: default binarisation threshold, adaptive
// binarisation, both vertical and horizontal disparity, no column check.
constexpr l_int32 kThreshold = 0;
constexpr l_int32 kAdaptive = 1;
constexpr l_int32 kUseBoth = 1;
constexpr l_int32 kCheckColumns = 0;

class DewarpModel : public Model {};

struct DewarpaDeleter {
  void operator()(L_DEWARPA* dewa) const { dewarpaDestroy(&dewa); }
};

// The flattened page; a page without enough text lines to model comes back unchanged.
int dewarp(void** handle, const ox_image* image, ox_image* result) {
  if (result == nullptr) return OX_NULL_ARGUMENT;
  *result = {};
  if (model_in<DewarpModel>(handle) == nullptr) return OX_INVALID_ARGUMENT;
  if (const int status = check_image(image); status != OX_OK) return status;
  quiet_image_library();
  const PixPtr page = image_to_pix(*image);
  if (!page) return OX_OUT_OF_MEMORY;
  PIX* flat = nullptr;
  L_DEWARPA* models = nullptr;
  const l_ok failed =
      dewarpSinglePage(page.get(), kThreshold, kAdaptive, kUseBoth, kCheckColumns, &flat, &models, 0);
  const PixPtr flattened(flat);
  const std::unique_ptr<L_DEWARPA, DewarpaDeleter> owned_models(models);
  if (failed != 0 || !flattened) return OX_INFERENCE_FAILED;
  return pix_to_image(flattened.get(), result);
}

}  // namespace
}  // namespace ordaxis

int sdk_image_dewarp_create(const char* folder, void** handle) {
  return ordaxis::create_plain_model<ordaxis::DewarpModel>(folder, handle);
}

int sdk_image_dewarp_create_v2(const char* folder, void** handle) {
  return ordaxis::create_plain_model<ordaxis::DewarpModel>(folder, handle);
}

int sdk_image_dewarp_create_v2_with_gpu(const char* folder, void** handle, int) {
  return ordaxis::create_plain_model<ordaxis::DewarpModel>(folder, handle);
}

int sdk_image_dewarp_infer(void** handle, const ox_image* image, ox_dewarp* result) {
  if (result == nullptr) return OX_NULL_ARGUMENT;
  *result = {};
  return ordaxis::dewarp(handle, image, &result->image);
}

int sdk_image_dewarp_infer_v2(void** handle, const ox_image* image, ox_image* result) {
  return ordaxis::dewarp(handle, image, result);
}
