#pragma once

#include <cstdint>
#include <optional>

// Word overlay z-order: the relativeHeight of DrawingML anchors and the VML z-index, 0x0F000000 +
// layer x 1024 + an index of 0 to 1023 within the layer.
namespace morvent::conversion::docx {

// The overlay value of a layer and index; empty when the index is 1024 or more or the layer
// 0x1C4000 or more.
std::optional<std::int32_t> checked_word_overlay_z_order(std::uint32_t layer, std::uint32_t index);

// 0x0F000000 + max(layer, 0) x 1024 + index clamped to 0..1023 while the layer is below
// 0x1C4000; 0x7FFFFFFF (above every overlay value) otherwise.
std::int32_t word_overlay_z_order(std::int32_t layer, std::int32_t index);

// True for values of at least 0x0F000000.
bool is_word_overlay_z_order_value(std::int32_t value);

}  // namespace morvent::conversion::docx
