#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai/library_image.h"
#include "ai/model_claim.h"
#include "ai/ordaxis_library.h"
#include "ai/ordaxis_status.h"
#include "morvent/error_code.h"

namespace morvent::model {

// Image sources of the exported calls: an image file or an encoded image.
inline auto image_from_file(const std::string& path) {
  return [&path](const OrdaxisApi& api, ox_image* image) { return api.image_create(path.c_str(), image); };
}

inline auto image_from_bytes(const void* bytes, int length) {
  return [bytes, length](const OrdaxisApi& api, ox_image* image) { return api.image_decode(bytes, length, image); };
}

// One inference of the exported calls on a claimed model: creates the image with
// `create_image(api, image)` and runs `infer(api, handle, image)`. Result codes: 60 when no
// model became free in time, 41 without a model, else the mapped library status.
template <typename CreateImage, typename Infer>
int claimed_inference(const OrdaxisApi& api, const ModelClaim& claim, const CreateImage& create_image,
                      const Infer& infer) {
  if (claim.timed_out()) return base::kInternalPrecondition;
  if (claim.get() == nullptr || claim.get()->handle == nullptr) return base::kAIModelNotLoaded;
  LibraryImage image(api);
  if (const int status = create_image(api, image.get()); status != 0) return code_to_error_code(status);
  return code_to_error_code(infer(api, &claim.get()->handle, image.get()));
}

// The same on a model of the pool.
template <typename CreateImage, typename Infer>
int pool_inference(const std::vector<std::unique_ptr<Model>>& pool, const char* kind,
                   const CreateImage& create_image, const Infer& infer) {
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return base::kAIModelNotLoaded;
  const ModelClaim claim(pool, kind);
  return claimed_inference(*api, claim, create_image, infer);
}

// The same on a single model, created with `create(api, handle)` on its first use; a failed
// creation gives 41 and leaves the model absent.
template <typename Create, typename CreateImage, typename Infer>
int single_inference(Model& model, const char* kind, const Create& create, const CreateImage& create_image,
                     const Infer& infer) {
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return base::kAIModelNotLoaded;
  const ModelClaim claim(model, kind);
  if (!claim.timed_out() && model.handle == nullptr && create(*api, &model.handle) != 0) {
    model.handle = nullptr;
    return base::kAIModelNotLoaded;
  }
  return claimed_inference(*api, claim, create_image, infer);
}

}  // namespace morvent::model
