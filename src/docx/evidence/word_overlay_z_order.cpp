#include "docx/evidence/word_overlay_z_order.h"

namespace morvent::conversion::docx {

std::optional<std::int32_t> checked_word_overlay_z_order(std::uint32_t paint_order,
                                                         std::uint32_t sub_order) {
  constexpr std::uint32_t kOverlayBase = 0x0F000000;
  constexpr std::uint32_t kPaintOrderLimit = 0x1C4000;  // keeps the value below 2^31
  constexpr std::uint32_t kSubOrders = 1024;
  if (paint_order >= kPaintOrderLimit || sub_order >= kSubOrders) return std::nullopt;
  return static_cast<std::int32_t>(kOverlayBase + paint_order * kSubOrders + sub_order);
}

}  // namespace morvent::conversion::docx
