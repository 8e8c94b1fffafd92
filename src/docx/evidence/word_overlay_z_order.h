#pragma once

#include <cstdint>
#include <optional>

// Word overlay z-order: the relativeHeight of anchored drawings, 0x0F000000 + source paint
// order x 1024 + a sub-order of 0 to 1023.
namespace morvent::conversion::docx {

// The overlay value of a paint order and sub-order; empty when either is out of range.
std::optional<std::int32_t> checked_word_overlay_z_order(std::uint32_t paint_order,
                                                         std::uint32_t sub_order);

// 0x0F000000 + max(paint_order, 0) x 1024 + sub_order clamped to 0..1023 while the paint order
// is below 0x1C4000; 0x7FFFFFFF (above every overlay value) otherwise.
std::int32_t word_overlay_z_order(std::int32_t paint_order, std::int32_t sub_order);

// True for values of at least 0x0F000000.
bool is_word_overlay_z_order_value(std::int64_t value);

}  // namespace morvent::conversion::docx
