#pragma once

#include <cstdint>

#include "docx/model/rect_emu.h"
#include "model/geometry.h"

namespace morvent::conversion::docx {

// A page-model box in EMU: points × 12700, truncated toward zero through a 32-bit integer.
inline razizov::model::RectEmu emu_rect(const nimbel::common::Rect& rect) {
  constexpr float kEmuPerPoint = 12700.0f;
  auto emu = [](float points) {
    return std::int64_t{static_cast<std::int32_t>(points * kEmuPerPoint)};
  };
  return {emu(rect.left), emu(rect.top), emu(rect.right), emu(rect.bottom)};
}

}  // namespace morvent::conversion::docx
