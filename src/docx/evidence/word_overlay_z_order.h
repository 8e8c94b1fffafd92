#pragma once

#include <cstdint>
#include <optional>

// Word overlay z-order: the relativeHeight of anchored drawings, 0x0F000000 + source paint
// order x 1024 + a sub-order of 0 to 1023.
namespace morvent::conversion::docx {

// The overlay value of a paint order and sub-order; empty when either is out of range.
std::optional<std::int32_t> checked_word_overlay_z_order(std::uint32_t paint_order,
                                                         std::uint32_t sub_order);

}  // namespace morvent::conversion::docx
