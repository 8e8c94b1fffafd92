/*
 * Passes model ownership through the caller's slot, which holds a Model pointer as void*, the type
 * that release and model_in cast back to.
 */
#include "handles.h"

#include "live_objects.h"
#include "ordaxis/sdk.h"

namespace ordaxis {

void hand_out(std::unique_ptr<Model> model, void** slot) {
  *slot = model.release();
  LiveObjects::acquired();
}

}  // namespace ordaxis

int sdk_handle_release(void** handle) {
  if (handle == nullptr) return OX_NULL_ARGUMENT;
  if (*handle == nullptr) return OX_OK;
  delete static_cast<ordaxis::Model*>(*handle);
  *handle = nullptr;
  ordaxis::LiveObjects::released();
  return OX_OK;
}
