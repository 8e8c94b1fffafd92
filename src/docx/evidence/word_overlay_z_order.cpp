#include "docx/evidence/word_overlay_z_order.h"

#include <algorithm>
#include <limits>

namespace morvent::conversion::docx {

namespace {

constexpr std::uint32_t kOverlayBase = 0x0F000000;
constexpr std::uint32_t kPaintOrderLimit = 0x1C4000;  // keeps the value below 2^31
constexpr std::uint32_t kSubOrders = 1024;

}  // namespace

std::int32_t word_overlay_z_order(std::int32_t paint_order, std::int32_t sub_order) {
  const auto order = static_cast<std::uint32_t>(std::max(paint_order, 0));
  if (order >= kPaintOrderLimit) return std::numeric_limits<std::int32_t>::max();
  const auto sub = static_cast<std::uint32_t>(std::clamp<std::int32_t>(sub_order, 0, kSubOrders - 1));
  return static_cast<std::int32_t>(kOverlayBase + order * kSubOrders + sub);
}

bool is_word_overlay_z_order_value(std::int64_t value) { return value >= kOverlayBase; }

std::optional<std::int32_t> checked_word_overlay_z_order(std::uint32_t paint_order,
                                                         std::uint32_t sub_order) {
  if (paint_order >= kPaintOrderLimit || sub_order >= kSubOrders) return std::nullopt;
  return static_cast<std::int32_t>(kOverlayBase + paint_order * kSubOrders + sub_order);
}

}  // namespace morvent::conversion::docx
