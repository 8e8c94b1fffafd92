// Table recognition has no model in this library: creation says so, and the callers fall back
// to their rule-based routes.
#include "counted_array.h"
#include "ordaxis/sdk.h"

namespace {
int model_unavailable(const char* folder, void** handle) {
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  *handle = nullptr;
  return OX_MODEL_UNAVAILABLE;
}
}  // namespace

int sdk_table_rec_create(const char* folder, void** handle, int, int, int) {
  return model_unavailable(folder, handle);
}

int sdk_table_rec_create_with_gpu(const char* folder, void** handle, int, int, int, int) {
  return model_unavailable(folder, handle);
}

int sdk_table_rec_infer(void**, const ox_image*, ox_table** tables, int* count, int, int, int) {
  if (tables == nullptr || count == nullptr) return OX_NULL_ARGUMENT;
  *tables = nullptr;
  *count = 0;
  return OX_INVALID_ARGUMENT;  // no table model handle exists
}

int sdk_table_rec_release_result(ox_table** tables, int) {
  if (tables == nullptr) return OX_NULL_ARGUMENT;
  ordaxis::free_array(*tables);
  *tables = nullptr;
  return OX_OK;
}
