#pragma once

// Process-wide switches of the Word layer-plane work, each read from the environment once, on
// first use.
namespace morvent::conversion::docx {

// "VORERO_DOCX_LAYER_ARBITRATE": on unless the value begins with the digit 0.
bool layer_plane_arbitration_enabled();

// "VORERO_DOCX_LAYER_AUDIT": on when set at all, whatever the value.
bool layer_order_audit_enabled();

}  // namespace morvent::conversion::docx
