#pragma once

#include "model/geometry.h"

#include <cstdint>

namespace nimbel::common {

// A character without usable Unicode and the code point that stands in for it.
struct CharMap {
  uint32_t code = 0;         // the character's engine value (a char code when it has no Unicode)
  uint32_t replacement = 0;  // U+25A0, U+2666, U+25CF or U+0020; 0 when none
  uint32_t reserved_a = 0;
  uint32_t reserved_b = 0;
  Rect box;  // page coordinates, y down
  uint32_t reserved_c = 0;
};

}  // namespace nimbel::common
