/*
 * Packs a layer and an index into one 32-bit height above a fixed base, in a clamping and a
 * checking form, and recognises such values by that base.
 */
#include "docx/evidence/word_overlay_z_order.h"

#include <algorithm>
#include <limits>

namespace morvent::conversion::docx {

namespace {

constexpr std::uint32_t kOverlayBase = 0x0F000000;
constexpr std::uint32_t kLayerLimit = 0x1C4000;  // keeps the value below 2^31
constexpr std::uint32_t kIndicesPerLayer = 1024;

}  // namespace

std::int32_t word_overlay_z_order(std::int32_t layer, std::int32_t index) {
  const auto level = static_cast<std::uint32_t>(std::max(layer, 0));
  if (level >= kLayerLimit) return std::numeric_limits<std::int32_t>::max();
  const auto sub = static_cast<std::uint32_t>(std::clamp<std::int32_t>(index, 0, kIndicesPerLayer - 1));
  // Layer 2 with index 5 gives 0x0F000000 + 0x800 + 5 = 0x0F000805.
  return static_cast<std::int32_t>(kOverlayBase + level * kIndicesPerLayer + sub);
}

// Both sides widen to 64 bits, so a negative value stays below the base instead of turning into a
// large unsigned number.
bool is_word_overlay_z_order_value(std::int32_t value) { return std::int64_t{value} >= std::int64_t{kOverlayBase}; }

std::optional<std::int32_t> checked_word_overlay_z_order(std::uint32_t layer,
                                                         std::uint32_t index) {
  if (layer >= kLayerLimit || index >= kIndicesPerLayer) return std::nullopt;
  return static_cast<std::int32_t>(kOverlayBase + layer * kIndicesPerLayer + index);
}

}  // namespace morvent::conversion::docx
