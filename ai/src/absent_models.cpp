// Layout analysis and table recognition have no model in this library yet: creation says so,
// and the callers fall back to their rule-based routes.
#include "ordaxis/sdk.h"

namespace {
int model_unavailable(const char* folder, void** handle) {
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  *handle = nullptr;
  return OX_MODEL_UNAVAILABLE;
}
}  // namespace

int sdk_detection_layout_analysis_create(const char* folder, void** handle) {
  return model_unavailable(folder, handle);
}

int sdk_detection_layout_analysis_create_with_gpu(const char* folder, void** handle, int) {
  return model_unavailable(folder, handle);
}

int sdk_table_rec_create(const char* folder, void** handle, int, int, int) {
  return model_unavailable(folder, handle);
}

int sdk_table_rec_create_with_gpu(const char* folder, void** handle, int, int, int, int) {
  return model_unavailable(folder, handle);
}
