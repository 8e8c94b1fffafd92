/*
 * Caches two environment switches in function-local statics, initialised once even under
 * concurrent first calls; later changes to the environment go unseen.
 */
#include "docx/docx_layer_switches.h"

#include <cstdlib>

namespace morvent::conversion::docx {

bool layer_plane_arbitration_enabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("VORERO_DOCX_LAYER_ARBITRATE");
    // An empty value and "false" both leave it on.
    return value == nullptr || value[0] != '0';
  }();
  return enabled;
}

bool layer_order_audit_enabled() {
  static const bool enabled = std::getenv("VORERO_DOCX_LAYER_AUDIT") != nullptr;
  return enabled;
}

}  // namespace morvent::conversion::docx
