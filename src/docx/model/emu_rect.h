#pragma once

#include "docx/model/docx_units.h"
#include "docx/model/rect_emu.h"
#include "model/geometry.h"

namespace morvent::conversion::docx {

// A page-model box in EMU: points × 12700, truncated toward zero through a 32-bit integer.
inline razizov::model::RectEmu emu_rect(const nimbel::common::Rect& rect) {
  return {to_emu(rect.left), to_emu(rect.top), to_emu(rect.right), to_emu(rect.bottom)};
}

}  // namespace morvent::conversion::docx
